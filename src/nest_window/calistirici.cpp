#include "nest_window/calistirici.h"

#include <mutex>
#include <optional>
#include <thread>
#include <typeinfo>
#include <utility>

#include "core/errors.h"
#include "dialogs/katman_parametre.h"
#include "dialogs/yuva_gorevi.h"
#include "nest_window/calistirma_mantik.h"
#include "nest_window/ilerleme_onizleme.h"
#include "nest_window/nest_penceresi.h"

namespace velmorak::nest {

namespace {

// One message of a job to its window: (job number, kind, data).
struct Mesaj {
    enum Tur { ILERLEME, LEVHA, BITTI, HATA };
    int no = 0;
    Tur tur = ILERLEME;
    std::string metin;
    std::vector<LevhaOzeti> ozet;
};

// The worker's messages to its window, safe for several threads; putting
// never waits long. The progress label and the live preview show only the
// latest text and summary, so a text or summary replaces the one not yet
// read: however fast a run reports, what waits is one text, one summary and
// the job's end, and a poller's turn does that much work at most. The end
// ("bitti" or "hata") is always kept, in order.
class Kuyruk {
public:
    struct Okunan {
        std::optional<Mesaj> ilerleme, levha;
        std::vector<Mesaj> sonlar;
    };
    void koy(Mesaj m) {
        std::lock_guard<std::mutex> k(m_);
        if (m.tur == Mesaj::ILERLEME)
            ilerleme_ = std::move(m);
        else if (m.tur == Mesaj::LEVHA)
            levha_ = std::move(m);
        else
            sonlar_.push_back(std::move(m));
    }
    // Everything put since the last read, in one take.
    Okunan al() {
        std::lock_guard<std::mutex> k(m_);
        return {std::exchange(ilerleme_, std::nullopt), std::exchange(levha_, std::nullopt), std::exchange(sonlar_, {})};
    }
    void bosalt() { (void)al(); }

private:
    std::mutex m_;
    std::optional<Mesaj> ilerleme_, levha_;
    std::vector<Mesaj> sonlar_;
};

// "HATA: " and the whole text to the system log, its first 600 characters in the box "Hata".
void hata_goster(NestPenceresi& n, const std::string& metin) {
    n.log("HATA: " + metin, true);
    if (n.kutular.mesaj) n.kutular.mesaj(n.pen(), "hata", "Hata", hata_kisa(metin));
}

std::string hata_turu(const std::exception& e) {
    if (const auto* h = dynamic_cast<const Hata*>(&e)) return h->tur();
    return typeid(e).name();
}

}  // namespace

struct CalistirmaDurumu {
    explicit CalistirmaDurumu(NestPenceresi& pencere) : n(pencere), y(pencere.y) {}
    ~CalistirmaDurumu() { calistirmayi_bitir(*this); }

    NestPenceresi& n;
    tk::Yorumlayici& y;
    std::shared_ptr<Kuyruk> kuyruk = std::make_shared<Kuyruk>();
    std::thread isci;
    std::shared_ptr<std::atomic<bool>> isci_bitti = std::make_shared<std::atomic<bool>>(true);
    int is_no = 0;

    // the job in hand
    std::shared_ptr<std::atomic<bool>> durdur;
    std::shared_ptr<Motor> motor;
    std::function<void()> bitti;
    std::string pencere, etiket, dugme, cubuk, onceki_grab;
    std::unique_ptr<CanliOnizleme> onizleme;
    tk::Zamanlayici oku_is;

    bool pencere_acik() const { return !pencere.empty(); }
    void durdur_istegi();
    void kapat();
    void oku();
};

namespace {

CalistirmaDurumu& durum(NestPenceresi& n) {
    if (!n.calistirma) n.calistirma = std::make_shared<CalistirmaDurumu>(n);
    return *n.calistirma;
}

void isciyi_bekle(CalistirmaDurumu& d) {
    if (d.isci.joinable() && d.isci.get_id() != std::this_thread::get_id()) d.isci.join();
}

}  // namespace

void CalistirmaDurumu::durdur_istegi() {
    if (durdur) durdur->store(true);
    if (motor) motor->durdur = true;
    try {
        if (!etiket.empty() && y.var_mi(etiket))
            y.cagir(etiket, "configure", "-text", "Durduruluyor… en iyi sonuç alınıyor.");
    } catch (const TkHatasi&) {
    }
}

void CalistirmaDurumu::kapat() {
    oku_is.iptal();
    onizleme.reset();
    const std::string p = pencere;
    pencere.clear();
    etiket.clear();
    dugme.clear();
    cubuk.clear();
    dialogs::modal_kapat(y, p, onceki_grab);
}

void CalistirmaDurumu::oku() {
    Kuyruk::Okunan o = kuyruk->al();
    if (o.ilerleme && o.ilerleme->no == is_no) {
        try {
            if (!etiket.empty() && y.var_mi(etiket)) y.cagir(etiket, "configure", "-text", o.ilerleme->metin);
        } catch (const TkHatasi&) {
        }
    }
    if (o.levha && o.levha->no == is_no && onizleme) {
        try {
            onizleme->goster(std::move(o.levha->ozet));
        } catch (const TkHatasi&) {
        }
    }
    for (Mesaj& m : o.sonlar) {
        if (m.no != is_no) continue;
        kapat();
        isciyi_bekle(*this);
        motor.reset();
        if (m.tur == Mesaj::HATA) {
            bitti = nullptr;
            hata_goster(n, m.metin);
            return;
        }
        std::function<void()> f = std::move(bitti);
        bitti = nullptr;
        // A completion step that fails leaves the job as it stands and says why.
        try {
            if (f) f();
        } catch (const std::exception& e) {
            hata_goster(n, e.what());
        }
        return;
    }
    try {
        oku_is = y.sonra(120, [this] { oku(); });
    } catch (const TkHatasi&) {
    }
}

void calistirmayi_bitir(CalistirmaDurumu& d) {
    // The window goes: the run is asked to stop and its worker is awaited,
    // so the engine and the job outlive every read of the worker.
    if (d.durdur) d.durdur->store(true);
    if (d.motor) d.motor->durdur = true;
    isciyi_bekle(d);
    d.bitti = nullptr;
    d.kapat();
}

bool is_calisiyor(const NestPenceresi& n) {
    const CalistirmaDurumu* d = n.calistirma.get();
    return d && ((d->isci.joinable() && !d->isci_bitti->load()) || d->pencere_acik());
}

int son_is_no(const NestPenceresi& n) { return n.calistirma ? n.calistirma->is_no : 0; }

namespace {

// The progress window: status text, moving bar, stop button (and the close
// box doing the same), the live preview when asked for; it takes the grab.
void ilerleme_penceresi_kur(CalistirmaDurumu& d, NestPenceresi& n, const ArkaIs& is) {
    tk::Yorumlayici& y = d.y;
    const std::string pen = n.pen();
    d.onceki_grab = dialogs::simdiki_grab(y);
    d.pencere = pen + ".ilerleme" + std::to_string(d.is_no + 1);
    y.cagir("toplevel", d.pencere);
    y.cagir("wm", "title", d.pencere, is.baslik);
    try {
        y.cagir("wm", "transient", d.pencere, pen);
    } catch (const TkHatasi&) {
    }
    y.cagir("wm", "resizable", d.pencere, is.onizleme ? 1 : 0, is.onizleme ? 1 : 0);
    try {
        const long long px = y.cagir("winfo", "rootx", pen).tam(), py = y.cagir("winfo", "rooty", pen).tam();
        if (is.onizleme) {
            const long long pw = y.cagir("winfo", "width", pen).tam(), ph = y.cagir("winfo", "height", pen).tam();
            const long long x = std::max(0LL, px + (pw - 900) / 2), yy = std::max(0LL, py + (ph - 700) / 2);
            y.cagir("wm", "geometry", d.pencere,
                    "900x700+" + std::to_string(x) + "+" + std::to_string(yy));
        } else {
            y.cagir("wm", "geometry", d.pencere, "+" + std::to_string(px + 400) + "+" + std::to_string(py + 250));
        }
    } catch (const TkHatasi&) {
    }
    const std::string f = d.pencere + ".f";
    y.cagir("ttk::frame", f, "-padding", 16);
    if (is.onizleme)
        y.cagir("pack", f, "-fill", "x");
    else
        y.cagir("pack", f);
    d.etiket = f + ".etiket";
    y.cagir("ttk::label", d.etiket, "-text", "Hazırlanıyor…", "-width", 56, "-anchor", "w");
    y.cagir("pack", d.etiket);
    d.cubuk = f + ".cubuk";
    y.cagir("ttk::progressbar", d.cubuk, "-mode", "indeterminate", "-length", 380);
    y.cagir("pack", d.cubuk, "-pady", 8);
    y.cagir(d.cubuk, "start", 12);
    d.dugme = f + ".durdur";
    CalistirmaDurumu* dp = &d;
    y.cagir("ttk::button", d.dugme, "-text", "Durdur (en iyi sonucu al)", "-command",
            y.geri_cagri(d.dugme, [dp] { dp->durdur_istegi(); }));
    y.cagir("pack", d.dugme);
    y.cagir("wm", "protocol", d.pencere, "WM_DELETE_WINDOW", y.geri_cagri(d.pencere, [dp] { dp->durdur_istegi(); }));
    if (is.onizleme) {
        std::shared_ptr<const Is> kaynak = is.is_kopyasi ? is.is_kopyasi : std::make_shared<const Is>(n.is_->hafif_kopya());
        d.onizleme = std::make_unique<CanliOnizleme>(y, d.pencere, std::move(kaynak));
        y.cagir("pack", d.onizleme->cerceve, "-fill", "both", "-expand", 1, "-padx", 16, "-pady", tk::liste(0, 16));
    }
    dialogs::grab_al(y, d.pencere);
}

}  // namespace

bool arka_plan_baslat(NestPenceresi& n, ArkaIs is) {
    if (is_calisiyor(n)) return false;
    CalistirmaDurumu& d = durum(n);
    isciyi_bekle(d);  // the last worker has ended; its thread is collected here
    tk::Yorumlayici& y = d.y;
    try {
        ilerleme_penceresi_kur(d, n, is);
    } catch (const std::exception& e) {
        d.kapat();
        hata_goster(n, e.what());
        return false;
    }

    // The job.
    d.durdur = std::make_shared<std::atomic<bool>>(false);
    d.motor = is.motor;
    if (d.motor) d.motor->durdur = false;
    const int no = ++d.is_no;
    d.bitti = std::move(is.bitti);
    d.kuyruk->bosalt();
    auto kuyruk = d.kuyruk;
    IsBaglami baglam;
    baglam.durdur = d.durdur;
    baglam.bildir = [kuyruk, no](const std::string& metin) { kuyruk->koy({no, Mesaj::ILERLEME, metin, {}}); };
    baglam.levha_bildir = [kuyruk, no](const std::vector<LevhaOzeti>& oz) {
        kuyruk->koy({no, Mesaj::LEVHA, {}, oz});
    };
    d.isci_bitti = std::make_shared<std::atomic<bool>>(false);
    auto bitti_bayragi = d.isci_bitti;
    d.isci = std::thread([kuyruk, no, baglam = std::move(baglam), fonk = std::move(is.is), baslik = is.baslik,
                          bitti_bayragi]() mutable {
        try {
            if (fonk) fonk(baglam);
            kuyruk->koy({no, Mesaj::BITTI, {}, {}});
        } catch (const std::exception& e) {
            const std::string iz = "İş: " + baslik + "\n" + hata_turu(e) + ": " + e.what();
            kuyruk->koy({no, Mesaj::HATA, hata_metni(e.what(), iz), {}});
        } catch (...) {
            kuyruk->koy({no, Mesaj::HATA, hata_metni("Bilinmeyen hata", "İş: " + baslik), {}});
        }
        fonk = nullptr;  // what the job holds goes on this thread, before it reports its end
        bitti_bayragi->store(true);
    });
    CalistirmaDurumu* dp = &d;
    d.oku_is = y.sonra(120, [dp] { dp->oku(); });
    return true;
}

std::optional<IlerlemeGorunumu> ilerleme_penceresi(const NestPenceresi& n) {
    const CalistirmaDurumu* d = n.calistirma.get();
    if (!d || !d->pencere_acik()) return std::nullopt;
    return IlerlemeGorunumu{d->pencere, d->etiket, d->dugme, d->onizleme.get(), d->is_no};
}

void arka_plani_durdur(NestPenceresi& n) {
    if (n.calistirma) n.calistirma->durdur_istegi();
}

}  // namespace velmorak::nest
