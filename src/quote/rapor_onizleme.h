// The PDF preview window: the pages of a PDF held in memory on a dark canvas,
// one under another, with printing, saving, zoom steps, fit to width and
// closing. Pages are rendered with poppler only where they come into view,
// and kept in a store bounded in bytes; the window is not modal and owns
// its document.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quote/kutular.h"
#include "quote/onizleme_duzeni.h"
#include "quote/yazici.h"
#include "tk/tk.h"

namespace poppler {
class document;
}

namespace velmorak {

struct YaziciSecimi {
    std::string yazici;
    int ilk = 1, son = 1;  // 1-based, inclusive
    int kopya = 1;
};

// The print dialog over the printers: printer, all pages or a range, and the
// number of copies. A range whose first page lies after its last is told in
// the dialog, which stays open. No value when cancelled. Modal; runs the
// event loop until closed.
std::optional<YaziciSecimi> yazici_sec(tk::Yorumlayici& y, const std::string& ust, const std::vector<Yazici>& yazicilar,
                                       int sayfa_sayisi);

struct OnizlemeSecenegi {
    std::optional<quote::Kutular> kutular;  // no value: the Tk dialogs
    std::function<std::vector<Yazici>()> yazicilar = yazicilari_listele;
    std::function<std::optional<YaziciSecimi>(tk::Yorumlayici&, const std::string&, const std::vector<Yazici>&, int)>
        yazici_secici = yazici_sec;
    std::function<void(const std::string&, const poppler::document&, const std::vector<int>&, const std::string&,
                       int kopya)>
        yazdirici = cups_yazdir;
    std::size_t onbellek_bayt = 192u * 1024u * 1024u;
};

class RaporOnizleme : public std::enable_shared_from_this<RaporOnizleme> {
public:
    // Opens the bytes and builds the window (the pages are drawn at the
    // canvas's first usable width). Throws Hata when the bytes are no PDF;
    // no window is made then. The window keeps the object alive until it is
    // destroyed; the caller need not keep the result.
    static std::shared_ptr<RaporOnizleme> ac(tk::Yorumlayici& y, const std::string& ust, std::string pdf_bayt,
                                             const std::string& dosya_adi, const std::string& baslik = "Rapor",
                                             OnizlemeSecenegi secenek = {});
    ~RaporOnizleme();
    RaporOnizleme(const RaporOnizleme&) = delete;
    RaporOnizleme& operator=(const RaporOnizleme&) = delete;

    const std::string& pencere() const { return pen_; }
    const std::string& tuval() const { return tuval_; }
    double olcek() const { return olcek_; }
    int sayfa_sayisi() const { return n_; }
    // Pages rendered and held now (for the bound on memory).
    std::size_t tutulan_sayfa() const { return onbellek_.sayi(); }

    void yakinlas(int yon);
    void sigdir();
    void kaydet();
    void yazdir();
    void kapat();

private:
    struct Foto;
    RaporOnizleme(tk::Yorumlayici& y, std::string pdf_bayt, std::string dosya_adi, OnizlemeSecenegi secenek);
    void kur(const std::string& ust, const std::string& baslik);
    void olcek_ayarla(double olcek);
    void ciz();
    void gorunenleri_ciz();
    void gorunenleri_planla();
    void sayfa_guncelle();
    void kapandi();

    tk::Yorumlayici& y_;
    std::string bayt_;
    std::string dosya_adi_;
    OnizlemeSecenegi secenek_;
    quote::Kutular kutular_;
    std::unique_ptr<poppler::document> pdf_;
    int n_ = 0;
    std::vector<std::pair<double, double>> boyutlar_;
    double olcek_ = 1.0;
    bool ilk_ = true;
    bool canli_ = false;
    std::string pen_, tuval_, dikey_, olcek_etiketi_, sayfa_etiketi_;
    SayfaDuzeni duzen_;
    std::vector<std::string> ogeler_;  // image item per page of the current zoom, "" when none
    SayfaOnbellegi<std::shared_ptr<Foto>> onbellek_;
    tk::Zamanlayici cizim_;
    std::shared_ptr<RaporOnizleme> kendim_;
};

}  // namespace velmorak
