// The drawing editor's problem list: the findings of the last check,
// errors first, with the re-check mark over them; choosing one zooms onto
// its place and rings it.
#include <algorithm>
#include <charconv>

#include "core/dil.h"
#include "editor/editor_penceresi.h"
#include "editor/editor_penceresi_ic.h"
#include "ui/simge.h"

namespace velmorak {

using namespace editor_ic;

std::string seviye_etiketi(const std::string& seviye) {
    return seviye == "hata" ? "(Hata)" : seviye == "uyari" ? "(Uyarı)" : "(Bilgi)";
}

std::vector<const Sorun*> sirali_sorunlar(const std::vector<Sorun>& sorunlar, bool tanim_var) {
    auto sira = [](const Sorun& s) { return s.seviye == "hata" ? 0 : s.seviye == "uyari" ? 1 : 2; };
    std::vector<const Sorun*> r;
    for (const Sorun& s : sorunlar)
        if (!(tanim_var && s.tur == "Parça yok")) r.push_back(&s);
    std::stable_sort(r.begin(), r.end(), [&](const Sorun* a, const Sorun* b) { return sira(*a) < sira(*b); });
    return r;
}

void EditorPenceresi::sorun_paneli(const std::string& ust) {
    constexpr const char* BASLIK_BG = "#E5E7EB";
    // Problem header: the title and the re-check mark.
    const std::string sb = ust + ".sb";
    y_.cagir("frame", sb, "-background", BASLIK_BG);
    y_.cagir("pack", sb, "-fill", "x");
    y_.cagir("label", sb + ".l", "-image", ui::simge(y_, "optimize", 16).ad(), "-compound", "left", "-text", "analiz et.",
             "-background", BASLIK_BG, "-font", tk::Ham{"{Segoe UI} 9"});
    y_.cagir("pack", sb + ".l", "-side", "left", "-padx", 4, "-pady", 2);
    yenile_isareti = sb + ".yenile";
    y_.cagir("label", yenile_isareti, "-text", "⟳", "-background", BASLIK_BG, "-foreground", "#D97706", "-font",
             tk::Ham{"{Segoe UI} 11 bold"}, "-cursor", "hand2");
    y_.cagir("pack", yenile_isareti, "-side", "right", "-padx", 6);
    // The list shows nine rows; the count tells how many there are in all.
    sorun_sayisi = sb + ".sayi";
    y_.cagir("label", sorun_sayisi, "-text", "", "-background", BASLIK_BG, "-foreground", "#4B5563", "-font",
             tk::Ham{"{Segoe UI} 9"});
    y_.cagir("pack", sorun_sayisi, "-side", "right");
    y_.bagla(yenile_isareti, "<Button-1>", [this](tk::Olay&) { m._analiz_yenile(true); });
    ipuclari_.push_back(std::make_unique<nest_arayuz::Ipucu>(y_, yenile_isareti, "Yeniden analiz et"));

    // Three columns under empty headings: the eye mark, the level and the
    // kind of the finding; its message goes to the log when it is chosen.
    // Nine rows high with a scroll bar beside them: every finding can be
    // reached, by the bar or by the wheel.
    const std::string alan = ust + ".sorunlar";
    y_.cagir("frame", alan, "-background", "white");
    y_.cagir("pack", alan, "-fill", "x");
    sorun_agac = alan + ".sorun";
    sorun_kaydirma = alan + ".kaydir";
    y_.cagir("ttk::treeview", sorun_agac, "-columns", std::vector<std::string>{"g", "s", "t"}, "-show", "headings",
             "-height", 9, "-selectmode", "browse");
    const std::pair<const char*, int> sutunlar[] = {{"g", 26}, {"s", 80}, {"t", 150}};
    for (const auto& [sutun, genislik] : sutunlar) {
        y_.cagir(sorun_agac, "heading", sutun, "-text", "");
        // The mark and the level keep their widths; the kind takes the rest.
        y_.cagir(sorun_agac, "column", sutun, "-width", static_cast<int>(genislik * K_), "-anchor", "w", "-stretch",
                 std::string(sutun) == "t" ? 1 : 0);
    }
    y_.cagir(sorun_agac, "tag", "configure", "hata", "-foreground", "#DC2626");
    y_.cagir(sorun_agac, "tag", "configure", "uyari", "-foreground", "#D97706");
    y_.cagir(sorun_agac, "tag", "configure", "bilgi", "-foreground", "#2563EB");
    y_.cagir("ttk::scrollbar", sorun_kaydirma, "-orient", "vertical", "-command",
             tk::liste(tk::Ham{sorun_agac}, "yview"));
    y_.cagir(sorun_agac, "configure", "-yscrollcommand", tk::liste(tk::Ham{sorun_kaydirma}, "set"));
    y_.cagir("pack", sorun_kaydirma, "-side", "right", "-fill", "y");
    y_.cagir("pack", sorun_agac, "-side", "left", "-fill", "x", "-expand", 1);
    y_.tekerlek_kaydet(sorun_agac);
    y_.bagla(sorun_agac, "<<TreeviewSelect>>", [this](tk::Olay&) { sorun_sec(); });
}

void EditorPenceresi::sorunlari_listele() {
    y_.cagir(sorun_agac, "delete", y_.cagir(sorun_agac, "children", ""));
    sorun_listesi_.clear();
    y_.cagir(sorun_sayisi, "configure", "-text", "");
    if (!m.an) return;
    for (const Sorun* s : sirali_sorunlar(m.an->sorunlar, !m.tanimlar.empty())) {
        y_.cagir(sorun_agac, "insert", "", "end", "-id", std::to_string(sorun_listesi_.size()), "-values",
                 tk::Nesne::listeden(std::vector<std::string>{"👁", t(seviye_etiketi(s->seviye)), t(s->tur)}), "-tags",
                 s->seviye);
        sorun_listesi_.push_back(*s);
    }
    y_.cagir(sorun_sayisi, "configure", "-text",
             sorun_listesi_.empty() ? std::string() : t_doldur("{0} bulgu", {std::to_string(sorun_listesi_.size())}));
}

void EditorPenceresi::sorun_sec() {
    const auto sec = y_.cagir(sorun_agac, "selection").metinler();
    if (sec.empty()) return;
    std::size_t i = 0;
    const auto [son, ec] = std::from_chars(sec[0].data(), sec[0].data() + sec[0].size(), i);
    if (ec != std::errc() || son != sec[0].data() + sec[0].size() || i >= sorun_listesi_.size()) return;
    const Sorun s = sorun_listesi_[i];
    log(s.mesaj);
    if (!s.konum) return;
    // Each choice zooms nearer: the box is 80 pixels of the present view
    // across, never under 40 mm.
    const Nokta p = *s.konum;
    const double r = std::max(5.0, 40.0 / std::max(g.olcek, 1e-6));
    const bool oto = oto_sigdir;
    tam_gorunum(cizim_geo::Kutu{p.x - 4 * r, p.y - 4 * r, p.x + 4 * r, p.y + 4 * r});
    oto_sigdir = oto;
    const Nokta e = g.ekran(p);
    y_.cagir(tuval, "create", "oval", e.x - 16, e.y - 16, e.x + 16, e.y + 16, "-outline", "#FDE047", "-width", 2, "-tags",
             "sorun_isareti");
}

}  // namespace velmorak
