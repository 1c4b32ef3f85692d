/*
 * Shows the best layout found so far as one sheet at a time, redrawn from a timer instead of on
 * arrival. goster, the arrow buttons and canvas resizing only set the _kirli flag; _dongu checks
 * it on each tick and calls _ciz, so a burst of summaries costs one drawing. _ciz reads the latest
 * summary and the shared job, taking thinned outlines from the _sekil cache. All of this shares
 * plain members without locks, so every call belongs on the Tk thread.
 */
#include "nest_window/ilerleme_onizleme.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/errors.h"
#include "core/numbers.h"
#include "nest_window/gorunum.h"

namespace velmorak::nest {

namespace {

double simdi() {
    using namespace std::chrono;
    // The steady clock does not jump when the system time is set, so the drawing interval cannot
    // stall. Only differences between two readings have meaning.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string onizleme_bilgisi(int no, std::size_t toplam, std::size_t parca, double kullanim, double g, double h) {
    char u[48];
    std::snprintf(u, sizeof u, "%.1f", kullanim);
    return "Levha " + std::to_string(no + 1) + " / " + std::to_string(toplam) + "  —  " + std::to_string(parca) +
           " parça, %" + u + " kullanım  (" + g_bicimi(g, 6) + " × " + g_bicimi(h, 6) + " mm)";
}

Nokta_listesi CanliOnizleme::sadelestir(const Nokta_listesi& n) {
    if (n.size() <= 160) return n;
    // 600 points give k = 5 and leave 120; 1000 give k = 8 and leave 125.
    const std::size_t k = std::max<std::size_t>(1, n.size() / 120);
    Nokta_listesi s;
    for (std::size_t i = 0; i < n.size(); i += k) s.push_back(n[i]);
    return s;
}

CanliOnizleme::CanliOnizleme(tk::Yorumlayici& y, const std::string& ust, std::shared_ptr<const Is> is_)
    : y_(y), is_(std::move(is_)) {
    cerceve = ust + ".onizleme";
    y_.cagir("frame", cerceve);
    const std::string bar = cerceve + ".bar";
    y_.cagir("ttk::frame", bar);
    y_.cagir("pack", bar, "-fill", "x", "-pady", tk::liste(0, 4));
    geri = bar + ".geri";
    ileri = bar + ".ileri";
    bilgi = bar + ".bilgi";
    y_.cagir("ttk::button", geri, "-text", "◀", "-width", 3, "-state", "disabled", "-command",
             y_.geri_cagri(geri, [this] { _git(-1); }));
    y_.cagir("ttk::button", ileri, "-text", "▶", "-width", 3, "-state", "disabled", "-command",
             y_.geri_cagri(ileri, [this] { _git(1); }));
    y_.cagir("ttk::label", bilgi, "-text", "En iyi yerleşim bekleniyor…");
    y_.cagir("pack", geri, "-side", "left");
    y_.cagir("pack", ileri, "-side", "left", "-padx", tk::liste(2, 8));
    y_.cagir("pack", bilgi, "-side", "left");
    t = cerceve + ".t";
    y_.cagir("canvas", t, "-width", 860, "-height", 520, "-background", ZEMIN, "-highlightthickness", 0);
    y_.cagir("pack", t, "-fill", "both", "-expand", 1);
    // Resizing only marks the picture stale, so dragging a window edge does not redraw on every
    // event.
    y_.bagla(t, "<Configure>", [this](tk::Olay&) { _isaretle(); });
    _dongu_is = y_.sonra(150, [this] { _dongu(); });
}

CanliOnizleme::~CanliOnizleme() {
    // The pending callback holds this object's address, so it is cancelled before anything else
    // goes.
    _dongu_is.iptal();
    // The parent may have taken the frame down already, and an exception must not leave a
    // destructor.
    try {
        if (y_.var_mi(cerceve)) y_.cagir("destroy", cerceve);
    } catch (const std::exception&) {
    }
}

void CanliOnizleme::goster(std::vector<LevhaOzeti> ozet) {
    if (ozet.empty()) return;
    // The viewed sheet is kept across summaries unless the new one is shorter: index 4 with three
    // sheets becomes 2.
    no = std::min(no, static_cast<int>(ozet.size()) - 1);
    ozet_ = std::move(ozet);
    _isaretle();
}

void CanliOnizleme::_git(int d) {
    if (!ozet_ || ozet_->empty()) return;
    const int n = static_cast<int>(ozet_->size());
    // The extra + n is needed because C++ keeps the sign in %: from sheet 0 back by one of three
    // gives -1, then 2, the last sheet.
    no = ((no + d) % n + n) % n;
    // Forgetting the last drawing time lets the next tick draw at once, so a click does not wait
    // out the 0.25 s interval.
    _son = 0.0;
    _isaretle();
}

void CanliOnizleme::_dongu() {
    try {
        if (_kirli && simdi() - _son >= 0.25) {
            // Cleared before drawing, so a mark set while _ciz runs is kept for a later tick.
            _kirli = false;
            _son = simdi();
            _ciz();
        }
        // The timer fires once, so each pass arms the next. A TkHatasi from the drawing skips this
        // line, which is what ends the loop.
        _dongu_is = y_.sonra(150, [this] { _dongu(); });
    } catch (const TkHatasi&) {
        // the window is gone: the loop ends
    }
}

// Thins each part type once and reuses it for every copy. The index must already be checked, as
// _ciz does. References stay valid while further types are added, since std::map does not move its
// elements, and the stored part pointer relies on is_ keeping the job alive.
const CanliOnizleme::Sade& CanliOnizleme::_sade(int tur) {
    auto it = _sekil.find(tur);
    if (it != _sekil.end()) return it->second;
    const Parca& p = *is_->parcalar[static_cast<std::size_t>(tur)];
    Sade s{&p, sadelestir(p.dis), {}};
    for (const auto& d : p.delikler) s.delikler.push_back(sadelestir(d));
    return _sekil.emplace(tur, std::move(s)).first->second;
}

void CanliOnizleme::_ciz() {
    y_.cagir(t, "delete", "all");
    ++cizim_sayisi;
    if (!ozet_ || ozet_->empty()) return;
    const LevhaOzeti& l = (*ozet_)[static_cast<std::size_t>(std::clamp(no, 0, static_cast<int>(ozet_->size()) - 1))];
    const double g = l.genislik, h = l.yukseklik;
    // Tk reports a width of 1 until the canvas is laid out; the floor of 50 keeps the scale below
    // positive.
    const double W = std::max<double>(static_cast<double>(y_.cagir("winfo", "width", t).tam()), 50.0);
    const double H = std::max<double>(static_cast<double>(y_.cagir("winfo", "height", t).tam()), 50.0);
    // Leaves 12 px on each limiting side. A 3000 x 1500 sheet on 860 x 520 gets k = 836 / 3000,
    // about 0.279, with ox = 12. The tiny divisor floor covers a sheet side of zero.
    const double k = std::min((W - 24.0) / std::max(g, 1e-6), (H - 24.0) / std::max(h, 1e-6));
    const double ox = (W - g * k) / 2.0, oy = (H + h * k) / 2.0;
    // Flattens points into the x, y, x, y list the canvas takes, turning y to point downwards.
    auto duz = [&](const Nokta_listesi& n) {
        std::vector<tk::Nesne> v;
        v.reserve(n.size() * 2);
        for (const Nokta& q : n) {
            v.push_back(tk::Nesne::ondaliktan(ox + q.x * k));
            v.push_back(tk::Nesne::ondaliktan(oy - q.y * k));
        }
        return v;
    };
    y_.cagir(t, "create", "rectangle", ox, oy - h * k, ox + g * k, oy, "-outline", LEVHA_RENGI, "-width", 1);
    double alan = 0.0;
    const int tur_sayisi = static_cast<int>(is_->parcalar.size());
    for (const Yerlesim& yer : l.parcalar) {
        if (yer.tur < 0 || yer.tur >= tur_sayisi) continue;
        const Sade& s = _sade(yer.tur);
        const std::string renk = parca_rengi(s.parca->renk_no.value_or(0));
        const std::string kenar = acik(renk, 0.55);
        const Nokta_listesi dis = donustur(s.dis, yer.aci, yer.x, yer.y, yer.ayna);
        if (dis.size() >= 3)
            y_.cagir(t, "create", "polygon", duz(dis), "-fill", acik(renk, 0.15), "-outline", kenar);
        // Holes are painted in the background colour over the filled part, so they must come after
        // its outline.
        for (const auto& d : s.delikler) {
            const Nokta_listesi dd = donustur(d, yer.aci, yer.x, yer.y, yer.ayna);
            if (dd.size() >= 3) y_.cagir(t, "create", "polygon", duz(dd), "-fill", ZEMIN, "-outline", kenar);
        }
        // Uses the part's stored area, so thinning the outline does not alter the percentage.
        alan += s.parca->alan;
    }
    const double kullanim = g * h > 0 ? 100.0 * alan / (g * h) : 0.0;
    y_.cagir(bilgi, "configure", "-text",
             onizleme_bilgisi(no, ozet_->size(), l.parcalar.size(), kullanim, g, h));
    // With a single sheet there is nothing to page to, so both arrows are disabled again.
    const char* durum = ozet_->size() > 1 ? "normal" : "disabled";
    y_.cagir(geri, "configure", "-state", durum);
    y_.cagir(ileri, "configure", "-state", durum);
}

}  // namespace velmorak::nest
