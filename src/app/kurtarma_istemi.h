// The crash-recovery prompt: once per start, the recovery records left by
// earlier runs are listed over the home screen; the user opens one as a job,
// deletes one, or puts the question off. A record is deleted only once its
// job stands in a nesting window.
#pragma once

#include "system/kurtarma.h"
#include "tk/tk.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmorak::app {

class Uygulama;

// The row text of a record: "name   —   dd.mm.YYYY HH:MM   (folder klasörü)".
std::string kurtarma_satiri(const KurtarmaKaydi& k);

class KurtarmaIstemi {
public:
    KurtarmaIstemi(Uygulama& kabuk, std::vector<KurtarmaKaydi> kayitlar);
    ~KurtarmaIstemi();
    KurtarmaIstemi(const KurtarmaIstemi&) = delete;
    KurtarmaIstemi& operator=(const KurtarmaIstemi&) = delete;
    const std::string& yol() const { return pen_; }
    const std::string& liste() const { return liste_; }
    bool acik() const;
    const std::vector<KurtarmaKaydi>& kayitlar() const { return kayitlar_; }
    void doldur();
    std::optional<std::size_t> secili() const;
    void ac();
    void sil();
    void kapat();
    void ortala();
    // While the prompt waits for the user, the program's other windows wait
    // for it: it stands in front of `ust`, the window now in front of them
    // (transient for it, so that a window manager keeps it there), or of
    // the home screen while `ust` is not on the screen, and keeps the grab
    // and the focus.
    void onde_tut(const std::string& ust);
    // True while the prompt is shown and waits for an answer.
    bool bekliyor() const { return bekliyor_ && acik(); }

private:
    Uygulama& kabuk_;
    tk::Yorumlayici& y_;
    std::vector<KurtarmaKaydi> kayitlar_;
    std::string pen_, liste_;
    bool bekliyor_ = true;  // false once a record is being opened
    std::unique_ptr<tk::Modal> modal_;
    std::vector<tk::Zamanlayici> zamanlayicilar_;
};

// Lists the records; with any, shows the prompt (the caller keeps it).
std::shared_ptr<KurtarmaIstemi> kurtarma_sor(Uygulama& kabuk);

}  // namespace velmorak::app
