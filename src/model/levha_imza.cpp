// Sheet signature and the folding of identical result sheets into one row
// with a count.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "core/numbers.h"
#include "model/nest_model.h"

namespace velmorak {

namespace {

using KopyaAnahtari = std::tuple<int, std::int64_t, bool, std::int64_t, std::int64_t, bool, bool>;

Json cizgiler(const std::vector<Kesim_cizgisi>& liste, auto r) {
    Json sonuc = Json::array();
    for (const Kesim_cizgisi& c : liste) {
        Json cizgi = Json::array();
        for (double v : c) cizgi.push_back(r(v));
        sonuc.push_back(std::move(cizgi));
    }
    return sonuc;
}

}  // namespace

std::string levha_imzasi(const Levha& l, double hassasiyet) {
    auto r = [hassasiyet](double v) -> std::int64_t {
        return tamsayiya<std::int64_t>(yuvarla_cift(v / hassasiyet));
    };

    // Per copy: where it lies, plus the per-copy marks (label, pause). The
    // marks are part of the key so that merging never loses them; keying
    // them on the copy rather than its index keeps the copy order irrelevant.
    std::vector<KopyaAnahtari> kopyalar;
    kopyalar.reserve(l.parcalar.size());
    for (std::size_t i = 0; i < l.parcalar.size(); ++i) {
        const Yerlesim& y = l.parcalar[i];
        const int k = static_cast<int>(i);
        kopyalar.emplace_back(y.tur, r(floormod(y.aci, 360.0)), y.ayna, r(y.x), r(y.y),
                              l.etiketler.count(k) > 0, l.duraklama.count(k) > 0);
    }
    auto kopya_json = [](const KopyaAnahtari& a) {
        return Json::array({std::get<0>(a), std::get<1>(a), std::get<2>(a), std::get<3>(a),
                            std::get<4>(a), std::get<5>(a), std::get<6>(a)});
    };
    std::vector<KopyaAnahtari> sirali = kopyalar;
    std::sort(sirali.begin(), sirali.end());
    Json kopya_listesi = Json::array();
    for (const auto& a : sirali) kopya_listesi.push_back(kopya_json(a));

    // Marks that point at no copy still tell sheets apart.
    Json yetim = Json::array();
    for (int i : l.etiketler)
        if (i < 0 || static_cast<std::size_t>(i) >= kopyalar.size()) yetim.push_back(Json::array({"etiket", i}));
    for (int i : l.duraklama)
        if (i < 0 || static_cast<std::size_t>(i) >= kopyalar.size()) yetim.push_back(Json::array({"durak", i}));

    Json sira = Json::array();
    for (const Json& g : l.sira_gruplari) {
        Json uyeler = Json::array();
        for (int i : grup_indeksleri(g)) {
            if (i >= 0 && static_cast<std::size_t>(i) < kopyalar.size())
                uyeler.push_back(kopya_json(kopyalar[static_cast<std::size_t>(i)]));
            else
                uyeler.push_back(Json::array({"yok", i}));
        }
        Json yon = g.contains("yon") ? g["yon"] : Json("Seçim sırası");
        sira.push_back(Json::array({std::move(uyeler), std::move(yon)}));
    }

    Json telafi = Json::array();
    for (const auto& [k, v] : l.telafi) telafi.push_back(Json::array({k, v}));

    Json imza = Json::array();
    imza.push_back(l.stok_no);
    imza.push_back(r(l.genislik));
    imza.push_back(r(l.yukseklik));
    imza.push_back(l.rulo);
    imza.push_back(std::move(kopya_listesi));
    imza.push_back(l.ortak_gruplar.size());
    imza.push_back(cizgiler(l.artik_cizgiler, r));
    imza.push_back(cizgiler(l.iskelet, r));
    imza.push_back(l.teknik.is_null() ? Json::object() : l.teknik);
    imza.push_back(std::move(telafi));
    // A straight remnant cut at 0 or none means no cut.
    imza.push_back(l.artik_x && *l.artik_x != 0.0 ? Json(r(*l.artik_x)) : Json());
    imza.push_back(std::move(sira));
    imza.push_back(std::move(yetim));
    return json_yaz(imza, {.ascii = false, .sirala = true});
}

int ayni_levhalari_birlestir(std::vector<Levha>& levhalar) {
    // Every signature first: a sheet that cannot be signed leaves the list whole.
    std::vector<std::optional<std::string>> imzalar;
    imzalar.reserve(levhalar.size());
    for (const Levha& l : levhalar) {
        if (l.parcalar.empty() || (l.elle_sira && !l.elle_sira->empty())) imzalar.emplace_back();
        else imzalar.emplace_back(levha_imzasi(l));
    }
    std::map<std::string, std::size_t> bulunan;
    std::vector<Levha> sonuc;
    sonuc.reserve(levhalar.size());
    int birlesen = 0;
    for (std::size_t i = 0; i < levhalar.size(); ++i) {
        Levha& l = levhalar[i];
        if (!imzalar[i]) {
            sonuc.push_back(std::move(l));
            continue;
        }
        auto it = bulunan.find(*imzalar[i]);
        if (it != bulunan.end()) {
            Levha& hedef = sonuc[it->second];
            hedef.adet = (hedef.adet != 0 ? hedef.adet : 1) + (l.adet != 0 ? l.adet : 1);
            ++birlesen;
            continue;
        }
        bulunan.emplace(std::move(*imzalar[i]), sonuc.size());
        sonuc.push_back(std::move(l));
    }
    levhalar = std::move(sonuc);
    return birlesen;
}

}  // namespace velmorak
