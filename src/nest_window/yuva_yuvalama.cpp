// Nesting commands of the nesting window: region nest, re-nest, filling the
// current result or filling it with one part type, the manual nesting
// parameters and the co-edge switch of automatic nesting. The runs
// themselves belong to the run control and are reached by name.
#include <cmath>

#include "core/dil.h"
#include "core/numbers.h"
#include "core/yazilan_sayi.h"
#include "model/varsayilan_ayarlar.h"
#include "nest_window/gorunum.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/yuva_komutlari.h"

namespace velmorak::nest {

namespace {

void bilgi(NestPenceresi& n, const std::string& baslik, const std::string& metin) {
    n.kutular.mesaj(n.pen_, "bilgi", baslik, metin);
}

// Settings changed without an undo step still make the job changed.
void degisti_isaretle(NestPenceresi& n) {
    n.is_->degisti = true;
    n.is_->surum_artir();
}

void _bolge_yuvasi(NestPenceresi& n) {
    if (!n.levha()) {
        bilgi(n, "Bölge yuvası", "Önce bir yerleşim (levha) açın.");
        return;
    }
    const int sayi = static_cast<int>(_secili_turler(n).size());
    if (!otomatik_yuva_penceresi()(n, sayi, "bolge")) return;
    komut_calistir(n, "_arac_baslat", {"bolge"});
    n.log("Bölge yuvası: levhada sürükleyerek dikdörtgen bir alan çizin (Esc: iptal).");
}

void _yeniden_yuvala(NestPenceresi& n, const std::string& kapsam) {
    if (n.is_->levhalar.empty()) return;
    if (!otomatik_yuva_penceresi()(n, 0, "yeniden")) return;
    if (kapsam == "tumu")
        komut_calistir(n, "_dizilim", {"tum"});
    else
        komut_calistir(n, "_levhayi_yeniden_diz");
}

void _mevcutu_doldur(NestPenceresi& n) {
    if (n.liste_isaretli.empty() && n.levha() && n.is_->kalanlar().empty()) {
        bilgi(n, "Mevcutu doldur",
              "Doldurulacak parça yok: bütün parçalar yerleşti.\nBelirli bir parçayla doldurmak için listede "
              "işaretleyin.");
        return;
    }
    if (!otomatik_yuva_penceresi()(n, static_cast<int>(n.liste_isaretli.size()), "doldur")) return;
    komut_calistir(n, "_paneli_doldur");
}

void _bu_parcayla_doldur(NestPenceresi& n, int t) {
    if (t < 0 || static_cast<std::size_t>(t) >= n.is_->parcalar.size()) return;
    if (!otomatik_yuva_penceresi()(n, 1, "bu_parca")) return;
    komut_calistir(n, "_paneli_doldur", {std::to_string(t)});
}

void _artiksiz_yuva(NestPenceresi& n) {
    if (!n.levha()) return;
    if (!otomatik_yuva_penceresi()(n, 0, "artiksiz")) return;
    bool artik_var = false;
    for (const Levha& l : n.is_->levhalar)
        if (!l.artik_cizgiler.empty()) artik_var = true;
    if (!artik_var) {
        bilgi(n, "Artık olmayan alana yuva", "Artık çizgisi eklenmiş yerleşim yok.");
        return;
    }
    komut_calistir(n, "_dizilim", {"kalan", "artiksiz"});
}

void _sonucu_ayarla(NestPenceresi& n) {
    const Levha* l0 = n.levha();
    if (!l0 || l0->parcalar.empty()) {
        bilgi(n, "Mevcut sonucu ayarla", "Geçerli yerleşimde parça yok.");
        return;
    }
    const std::optional<Json> s = yuva_diyalogu()(n, "sonucu_ayarla", n.is_->ayarlar, Json::object());
    if (!s || !s->is_object() || s->empty()) return;
    auto sayi = [&](const char* k, double vars) {
        const std::optional<double> v = as_number(s->value(k, Json()));
        return v && std::isfinite(*v) && *v != 0.0 ? *v : vars;
    };
    // The engine works on the sheet under the new gap: the bases of its
    // costly parts are made for it on the worker first.
    const std::optional<double> yeni_aralik = as_number(s->value("aralik", Json()));
    const bool aralikli = truthy(s->value("aralik_ayarla", Json(false))) && yeni_aralik &&
                          std::isfinite(*yeni_aralik) && *yeni_aralik >= 0.0;
    const Json yama = aralikli ? Json{{"parca_araligi", *yeni_aralik}} : Json::object();
    if (!n.sekilleri_hazirla(n.levha(), {}, {}, aralikli ? &yama : nullptr) || !n.levha()) return;
    n._kaydet_geri();
    Levha& l = *n.levha_yaz();
    std::vector<std::string> parcalar;
    l.iskelet.clear();
    // A roll sheet keeps its cut-off, drawn again after its copies as they
    // stand once moved.
    const bool kontur = l.rulo_kontur_kesimi();
    l.artik_cizgiler.clear();
    const std::optional<double> aralik = as_number(s->value("aralik", Json()));
    if (truthy(s->value("aralik_ayarla", Json(false))) && aralik && std::isfinite(*aralik) && *aralik >= 0.0) {
        int yakin = 0;
        const int tasinan = n.motor->aralik_ayarla(l, *aralik, sayi("maks_mesafe", 50.0), &yakin);
        n.aralik_var.ata(sayi_metni(*aralik));
        parcalar.push_back(
            t_doldur("aralık {0} mm ({1} parça taşındı)", {g_bicimi(*aralik), std::to_string(tasinan)}));
        // Copies with no clean place at the new gap keep theirs: the line
        // says how many stand nearer each other than it.
        if (yakin > 0)
            parcalar.push_back(t_doldur("{0} parça yeni aralıktan yakın kaldı", {std::to_string(yakin)}));
    }
    if (truthy(s->value("ic_ortala", Json(true))))
        parcalar.push_back(t_doldur("{0} iç parça ortalandı", {std::to_string(n.motor->ic_parcalari_ortala(l))}));
    if (truthy(s->value("ortala", Json(true))))
        parcalar.push_back(t(n.motor->tumunu_ortala(l, sayi("maks_artik", 100.0))
                                 ? "tüm parçalar ortalandı"
                                 : "ortalama yapılmadı (artık izin verilenden büyük)"));
    if (l.rulo) n.motor->rulodan_kes(l, kontur);
    // Each piece is translated on its own and the list filled into the
    // translated line: the pieces are joined with ", ", which the
    // translation of a finished line does not split on.
    std::string metin;
    for (const std::string& p : parcalar) metin += (metin.empty() ? "" : ", ") + p;
    _yenile_hepsi(n, t_doldur("Mevcut sonuç ayarlandı: {0}.", {metin}));
}

void _elle_yuva_param(NestPenceresi& n) {
    Json& a = n.is_->ayarlar;
    const std::optional<Json> s = yuva_diyalogu()(n, "elle_yuva_parametreleri", a, Json::object());
    if (!s) return;
    const std::optional<double> aci = as_number(a.value("donme_acisi", Json(10.0)));
    if (aci && std::isfinite(*aci)) n.aci_var.ata(sayi_metni(*aci) + "°");
    try {
        const std::optional<double> r = as_number(a.value("yapisma_mesafesi", Json(30.0)));
        if (r && std::isfinite(*r)) n.yapisma_r_var.ata(sayi_metni(*r));
    } catch (const std::exception&) {
    }
    n.yapisma_var.ata(truthy(a.value("yapisma", Json(true))));
    komut_calistir(n, "_yapisma_gorunum");
    degisti_isaretle(n);
    n._varsayilanlari_kaydet();
    n.log("Elle yuva parametreleri kaydedildi.");
}

void _coedge_ac_kapa(NestPenceresi& n) {
    Json& a = n.is_->ayarlar;
    if (!a.contains("yuva") || !a["yuva"].is_object()) a["yuva"] = VARSAYILAN_YUVA();
    const bool acik = n.coedge_var.al();
    a["yuva"]["coedge"] = acik;
    degisti_isaretle(n);
    n._varsayilanlari_kaydet();
    n.log(std::string("Otomatik yuvada co-edge ") + (acik ? "açık." : "kapalı."));
}

}  // namespace

void yuva_yuvalama_komutlari_ekle() {
    auto& t = pencere_komutlari();
    t["_bolge_yuvasi"] = [](NestPenceresi& n, const KomutArg&) { _bolge_yuvasi(n); };
    t["_yeniden_yuvala"] = [](NestPenceresi& n, const KomutArg& a) { _yeniden_yuvala(n, arg_metin(a, 0, "gecerli")); };
    t["_mevcutu_doldur"] = [](NestPenceresi& n, const KomutArg&) { _mevcutu_doldur(n); };
    t["_bu_parcayla_doldur"] = [](NestPenceresi& n, const KomutArg& a) {
        const std::optional<double> v = sayi_oku_opt(arg_metin(a, 0));
        if (v && *v >= 0 && *v < 1e9) _bu_parcayla_doldur(n, static_cast<int>(*v));
    };
    t["_artiksiz_yuva"] = [](NestPenceresi& n, const KomutArg&) { _artiksiz_yuva(n); };
    t["_sonucu_ayarla"] = [](NestPenceresi& n, const KomutArg&) { _sonucu_ayarla(n); };
    t["_elle_yuva_param"] = [](NestPenceresi& n, const KomutArg&) { _elle_yuva_param(n); };
    t["_coedge_ac_kapa"] = [](NestPenceresi& n, const KomutArg&) { _coedge_ac_kapa(n); };
}

}  // namespace velmorak::nest
