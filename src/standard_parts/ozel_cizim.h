// The free sketch editor on a canvas: built inside a frame its host hands in
// (the standard-part window's sketch card, the shaped remnant-sheet window),
// with the remnant bar, the tool bar, the canvas and the status lines. Every
// change ends in one full redraw (`yenile`). The host reads the finished
// sketch through `degerler()`.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/nest_model.h"
#include "standard_parts/ozel_cizim_mantik.h"
#include "tk/tk.h"

namespace velmorak {

class OzelCizim : public OzelCizimDuzeni {
public:
    OzelCizim(tk::Yorumlayici& y, const std::string& ust, std::vector<Stok> stoklar,
              std::function<void(const std::string&)> hata, bool kalan_secimi = true);
    ~OzelCizim() override;
    OzelCizim(const OzelCizim&) = delete;
    OzelCizim& operator=(const OzelCizim&) = delete;

    tk::Yorumlayici& y;
    std::vector<Stok> stoklar;

    // State of the view and the pointer.
    EskizGorunumu gor;
    bool _ilk_sigdir = true;
    std::optional<Nokta> _kaydir;
    std::optional<Nokta> hiza;
    std::optional<std::string> yakalanan;
    struct Surukleme {
        std::string tur;  // "kose" or "delik"
        int i = 0;
        Nokta_listesi taban;
    };
    std::optional<Surukleme> surukle;
    std::optional<std::pair<std::string, std::string>> _kutu;  // (frame, canvas item)

    // Variables and widgets.
    tk::Degisken<std::string> kalan_var, kg_var, ky_var, arac_var, izgara_var, r_var;
    std::string cer, kalan_kutusu, kg, ky, dolu, tuval, sigar, konum, ipucu, olcu;
    std::vector<std::string> arac_dugmeleri;

    // Remnant behind the sketch.
    Kalan kalan() const;
    void _kalan_degisti(bool sigdir = true);
    void _kalan_dis_hat();

    // Tools, undo, clear.
    void _arac_degisti();
    void _geri_al();
    void _temizle();
    void _kapat();

    // View.
    void _sigdir(bool zorla = false);
    void _tekerlek(bool ice, double sx, double sy);
    double _izgara() const { return izgara_adimi(izgara_var.al()); }
    EskizYakalamasi _yakala(double sx, double sy, const std::set<int>* haric = nullptr, bool kilit = false);

    // Mouse and keys (canvas coordinates in pixels).
    void _hareket(double sx, double sy, bool serbest);
    void _fare_cikti();
    void _tikla(double sx, double sy, bool serbest);
    void _surukle(double sx, double sy);
    void _birak();
    void _cift_tik(double sx, double sy);
    // Right click; returns the edge menu's path when one was posted.
    std::string _sag_tik(double sx, double sy, int kok_x, int kok_y);
    // True when the key was consumed.
    bool _tus(const std::string& keysym, const std::string& karakter, int durum);

    // Entry box, labels, padlock, grid and the redraw.
    void _kutu_ac(double sx, double sy, const std::string& etiket, const std::string& deger,
                  std::function<void(const std::string&)> uygula);
    void _kutu_kapat();
    std::optional<std::array<double, 4>> _etiket(double x, double yy, const std::string& metin,
                                                 const std::string& renk = "#111827",
                                                 const std::string& arka = "white");
    void _kilit_simgesi(double x, double yy, const std::string& renk);
    void _izgara_ciz();
    void yenile();

private:
    // A refusal shown in the message line stays there while the sketch is
    // as it was refused; the redraw's check of a closed outline would
    // otherwise replace it at once.
    struct Durum {
        Nokta_listesi noktalar;
        std::vector<EskizDeligi> delikler;
        std::set<int> kilit;
        bool kapali = false;
        std::string r;
        bool operator==(const Durum&) const = default;
    };
    Durum durum() const { return {noktalar, delikler, kilit, kapali, r_metni}; }
    std::optional<Durum> _ret;
    bool _denetimde = false;

    double genislik() const;
    double yukseklik() const;
    std::shared_ptr<bool> canli_ = std::make_shared<bool>(true);
};

}  // namespace velmorak
