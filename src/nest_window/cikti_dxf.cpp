// DXF files of the nested sheets (into a chosen place or the machine's send
// folder) and one DXF file per part type.
#include <algorithm>
#include <set>
#include <system_error>

#include "cam/nest_cikti.h"
#include "core/dil.h"
#include "core/errors.h"
#include "nest_window/cikti.h"

namespace velmorak::nest {

namespace {

// The sheets' DXF files, made beside the window from a copy of the job (a
// cut-path file plans its sheet); true when every one is in place.
bool levha_dxfleri_yaz(NestPenceresi& n, const std::string& tur, const std::vector<std::size_t>& levhalar,
                       const std::vector<std::filesystem::path>& hedefler, const std::string& baslik,
                       const std::string& hata_on) {
    const bool sinir = n.plaka_siniri_var.al();
    const auto kopya = std::make_shared<const Is>(n.is_->hafif_kopya());
    return arkada_yaz(
        n, "DXF hazırlanıyor…", hedefler,
        [kopya, tur, levhalar, sinir](std::size_t k, const std::filesystem::path& gecici) {
            const Levha& l = yazilacak_levha(*kopya, levhalar[k]);
            if (tur == "yol")
                kesim_yolu_dxf(*kopya, l, gecici, sinir);
            else
                geometri_dxf(*kopya, l, gecici, sinir);
        },
        baslik, hata_on);
}

std::string etiket(const std::string& tur) { return tur == "yol" ? "yol" : "geo"; }

}  // namespace

void _dxf_aktar(NestPenceresi& n, const std::string& tur, bool hepsi) {
    const std::vector<std::size_t> levhalar = yazilacak_levhalar(n, hepsi);
    if (yazilacak_yok(n, levhalar)) return;
    if (!_cakisma_uyarisi(n, levhalar)) return;
    const std::string on_ek = cikti_taban_adi(*n.is_, cikti_durumu(n).saat());
    HedefSorusu s;
    s.klasor_modu = hepsi;
    s.klasor_basligi = "DXF'lerin kaydedileceği klasör";
    s.uzanti = ".dxf";
    s.turler = {{"DXF", {"*.dxf"}}};
    for (std::size_t i : levhalar)
        s.adlar.push_back(on_ek + "_" + etiket(tur) + "_" + levha_no_metni(static_cast<long long>(i) + 1));
    const auto hedefler = hedefleri_sor(n, s);
    if (!hedefler) return;
    if (!levha_dxfleri_yaz(n, tur, levhalar, *hedefler, "Hata", "DXF yazılamadı:\n")) return;
    n.log(std::to_string(hedefler->size()) + " DXF kaydedildi: " + oldugu_gibi(hedefler->front().parent_path().string()));
    if (n.kutular.mesaj)
        n.kutular.mesaj(n.pen(), "bilgi", "Dışa aktar", dosya_listesi_metni(*hedefler, " DXF kaydedildi:\n"));
}

std::string _gonder_klasoru(NestPenceresi& n) {
    std::string onceki;
    if (auto it = n.is_->ayarlar.find("gonder_klasoru"); it != n.is_->ayarlar.end() && it->is_string())
        onceki = it->get<std::string>();
    const std::string k = cikti_durumu(n).klasor("Makinenin paylaşılan (gönderme) klasörü", onceki);
    if (!k.empty()) {
        n.is_->ayarlar["gonder_klasoru"] = k;
        n._varsayilanlari_kaydet();
        n.log("Gönderme klasörü: " + k);
    }
    return k;
}

void _gonder(NestPenceresi& n, const std::string& tur) {
    if (n.is_->levhalar.empty()) {
        if (n.kutular.mesaj) n.kutular.mesaj(n.pen(), "bilgi", "Gönder", "Önce dizilim yapın.");
        return;
    }
    std::string klasor;
    if (auto it = n.is_->ayarlar.find("gonder_klasoru"); it != n.is_->ayarlar.end() && it->is_string())
        klasor = it->get<std::string>();
    std::error_code hk;
    if (klasor.empty() || !std::filesystem::is_directory(klasor, hk)) {
        klasor = _gonder_klasoru(n);
        if (klasor.empty()) return;
    }
    const std::vector<std::size_t> levhalar = yazilacak_levhalar(n, true);
    if (!_cakisma_uyarisi(n, levhalar)) return;
    const std::string on_ek = cikti_taban_adi(*n.is_, cikti_durumu(n).saat());
    // The machine reads this folder: every name is cleaned and stays in it,
    // and each file appears only whole (written beside it, then renamed).
    // A send of the same job again is meant to replace its files for the
    // machine, but only once the user said so: whatever else bears the
    // name may be someone's.
    std::set<std::string> kullanilan;
    std::vector<std::filesystem::path> hedefler;
    std::vector<std::filesystem::path> var_olan;
    for (std::size_t i : levhalar) {
        hedefler.push_back(klasorde_dosya(klasor,
                                          on_ek + "_" + etiket(tur) + "_" + levha_no_metni(static_cast<long long>(i) + 1),
                                          ".dxf", kullanilan, "yerlesim", false));
        std::error_code vk;
        if (std::filesystem::exists(std::filesystem::symlink_status(hedefler.back(), vk))) var_olan.push_back(hedefler.back());
    }
    if (!var_olan.empty() &&
        !cikti_durumu(n).evet_hayir("Gönder", dosya_listesi_metni(var_olan, " dosya gönderme klasöründe zaten var:\n") +
                                                  "\n\nÜzerlerine yazılsın mı?"))
        return;
    if (!levha_dxfleri_yaz(n, tur, levhalar, hedefler, "Gönder", "Gönderilemedi:\n")) return;
    n.log(std::to_string(hedefler.size()) + " dosya gönderildi → " + klasor);
    if (n.kutular.mesaj)
        n.kutular.mesaj(n.pen(), "bilgi", "Gönder", std::to_string(hedefler.size()) + " dosya gönderildi:\n" + klasor);
}

void _parcalari_aktar(NestPenceresi& n) {
    if (n.is_->parcalar.empty()) {
        if (n.kutular.mesaj) n.kutular.mesaj(n.pen(), "bilgi", "Bilgi", "Parça listesi boş.");
        return;
    }
    const std::string klasor = cikti_durumu(n).klasor("Parça DXF'lerinin kaydedileceği klasör", "");
    if (klasor.empty()) return;
    int kaydedilen = 0;
    std::vector<std::string> hatalar;
    std::set<std::string> kullanilan;
    for (std::size_t t = 0; t < n.is_->parcalar.size(); ++t) {
        const Parca& p = *n.is_->parcalar[t];
        // Two parts whose cleaned names are equal get "_2", "_3".
        const std::filesystem::path yol =
            klasorde_dosya(klasor, p.ad, ".dxf", kullanilan, "parca_" + std::to_string(t + 1));
        try {
            Levha l(0, std::max(p.genislik, 1.0), std::max(p.yukseklik, 1.0));
            l.parcalar.push_back(Yerlesim{static_cast<int>(t), 0.0, false, 0.0, 0.0});
            geometri_dxf(*n.is_, l, yol);
            ++kaydedilen;
        } catch (const std::exception& e) {
            // the part's name as its user wrote it, the reason in the shown language
            hatalar.push_back(oldugu_gibi(p.ad) + ": " + velmorak::t(hata_metni(yol, e)));
        }
    }
    if (hatalar.empty()) {
        n.log(std::to_string(kaydedilen) + " parça DXF olarak kaydedildi: " + klasor);
        if (n.kutular.mesaj)
            n.kutular.mesaj(n.pen(), "bilgi", "Parçaları aktar", std::to_string(kaydedilen) + " parça kaydedildi.");
        return;
    }
    // A write that failed is an error, in a box that fits the screen: the
    // first few named, the rest counted.
    n.log("HATA: " + std::to_string(hatalar.size()) + " / " + std::to_string(n.is_->parcalar.size()) +
          " parça DXF olarak kaydedilemedi: " + klasor);
    constexpr std::size_t GOSTERILEN = 5;
    // Translated line by line: the names in it are no text of ours.
    std::string metin = t_doldur("{0} parça kaydedildi, {1} parça kaydedilemedi.",
                                 {std::to_string(kaydedilen), std::to_string(hatalar.size())}) +
                        "\n";
    for (std::size_t i = 0; i < hatalar.size() && i < GOSTERILEN; ++i) metin += "\n" + hatalar[i];
    if (hatalar.size() > GOSTERILEN)
        metin += "\n" + t_doldur("… ve {0} hata daha.", {std::to_string(hatalar.size() - GOSTERILEN)});
    if (n.kutular.mesaj) n.kutular.mesaj(n.pen(), kaydedilen ? "uyari" : "hata", "Parçaları aktar", metin);
}

}  // namespace velmorak::nest
