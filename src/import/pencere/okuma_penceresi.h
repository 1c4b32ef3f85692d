// Reading several drawings behind a progress window: "Çizimler okunuyor"
// with a heading, the current file, a bar and "İptal" (also Escape and the
// close box). A small batch is read at once under the busy cursor.
#pragma once

#include "import/yukleme.h"
#include "tk/tk.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmorak::yukleme {

// The window of one background batch. It owns the poll timer; the worker
// sees only the shared state, so destroying the window (or the object)
// leaves the worker to finish its file and end unheard.
class Okuma_penceresi {
public:
    Okuma_penceresi(tk::Yorumlayici& y, std::string ust, const std::vector<std::string>& yollar, Plan plan,
                    std::optional<std::string> birim_modu, Json ayar);
    Okuma_penceresi(tk::Yorumlayici& y, std::string ust, const std::vector<std::string>& yollar, Plan plan,
                    Arka_okuma::Okuyucu okuyucu);
    ~Okuma_penceresi();
    Okuma_penceresi(const Okuma_penceresi&) = delete;
    Okuma_penceresi& operator=(const Okuma_penceresi&) = delete;

    const std::string& pen() const { return pen_; }
    const std::string& baslik() const { return baslik_; }   // heading label
    const std::string& dosya() const { return dosya_; }     // file label
    const std::string& cubuk() const { return cubuk_; }     // progress bar
    const std::string& dugme() const { return dugme_; }     // "İptal"

    void iptal();
    // Waits until the window is gone; none when cancelled.
    std::optional<Okuma_sonucu> bekle();
    std::size_t sayi() const { return sayi_; }

private:
    void oku();

    tk::Yorumlayici& y_;
    std::string ust_, pen_, baslik_, dosya_, cubuk_, dugme_;
    std::vector<std::string> yollar_;
    Plan plan_;
    std::vector<std::string> hatalar_;
    std::unique_ptr<Arka_okuma> is_;
    std::size_t sayi_ = 0;
    std::size_t baslayan_ = 0;  // files whose reading began
    bool bitti_ = false;
    tk::Zamanlayici zaman_;
};

// Reads and checks `yollar` (analyses of `onbellek` reused). None when a
// background batch was cancelled. Main thread only.
std::optional<Okuma_sonucu> analiz_et(tk::Yorumlayici& y, const std::string& ust,
                                      const std::vector<std::string>& yollar,
                                      const std::optional<std::string>& birim_modu = std::nullopt,
                                      const Json& ayar = Json(), const Analiz_haritasi& onbellek = {});

}  // namespace velmorak::yukleme
