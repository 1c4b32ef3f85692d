// The state of one opening of the drawing editor and its part-definition
// commands, without any window: lines, definitions (`Tanim`), selection,
// settings, undo snapshots and the analysis refresh; defining the sound parts
// at opening, one part from the selection, removing, regrouping under a frame
// rule, merging identical definitions and the parts handed back on "Tamam".
//
// The editor window owns one model and fills its hooks (logs, the frame-rule
// dialog, message boxes, redraw). Every hook may stay empty in tests.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/cizim_editoru.h"

namespace velmorak {

// One part definition: the part record (shared, never copied here), its own
// member set, where the part lies among the lines, its name and count, and
// the file it came from when known.
struct Tanim {
    ParcaRef parca;
    Kimlikler uyeler;
    Nokta konum;
    std::string ad;
    int adet = 1;
    std::optional<std::string> dosya;
};

// Prepared data handed over by the preparation of several drawings.
struct Hazir_veri {
    std::optional<std::vector<Hazir_tanim>> tanimlar;
    AnalizRef an;  // taken by the first analysis refresh
};

struct Editor_kancalari {
    // A line for the drawing log (sistem false) or the system log.
    std::function<void(const std::string& metin, bool sistem)> log;
    // The modal frame-rule dialog: the chosen rule, or nothing when cancelled.
    std::function<std::optional<std::string>(const std::string& onceki)> gruplandirma;
    std::function<void(const std::string& baslik, const std::string& metin)> uyari;
    std::function<void(const std::string& baslik, const std::string& metin)> hata;
    // Redraw of the problem list, the parts list, the canvas and the status.
    std::function<void()> yenile;
};

class Editor_modeli {
public:
    struct Acilis {
        EOge_listesi ogeler;
        std::string ad = "çizim";
        Json ayar = Json::object();
        std::string mod = "cizim";
        ParcaRef parca;
        std::string dosya;
        std::optional<std::vector<Dosya_grubu>> gruplar;
        std::optional<Hazir_veri> hazir;
    };
    explicit Editor_modeli(Acilis a);

    EOge_listesi ogeler;
    std::vector<Tanim> tanimlar;
    Kimlikler secili;
    std::optional<std::size_t> secili_tanim;
    bool mod_parca = false;
    Json ayar;
    std::string ad;
    std::string dosya;
    ParcaRef parca;
    std::optional<std::vector<Dosya_grubu>> gruplar;
    std::optional<Hazir_veri> hazir;
    bool degisti = false;
    std::optional<Json> teknik;  // part mode: the part's technique record

    AnalizRef an;             // the current analysis; null when none
    Kimlikler hatali_idler;   // lines of open chains of the last analysis
    Kimlikler sorunlu_idler;  // lines the last analysis deleted ("arka" never)

    Editor_kancalari kancalar;

    // --- undo
    struct Anlik {
        EOge_listesi ogeler;
        std::vector<Tanim> tanimlar;
        std::optional<Json> teknik;
    };
    std::vector<Anlik> geri, ileri;
    static constexpr std::size_t GERI_SINIRI = 80;
    void _kaydet_geri();
    bool geri_al();
    bool ileri_al();

    // --- state helpers
    void log(const std::string& metin, bool sistem = false);
    void _analiz_yenile(bool zorla = false);
    // After lines changed: definitions holding changed lines are dropped
    // (logged); with tanim_koru every definition stays as it is.
    void _degisti(const Kimlikler& degisen_idler = {}, bool tanim_koru = false);
    std::vector<std::size_t> _secili_tanimlar() const;
    EOge_listesi _secili_ogeler() const;
    // Cut lines that belong to no part definition.
    std::size_t _tanimsiz_sayisi() const;

    // --- definitions
    std::string _taban_ad() const;
    void _tanim_ekle(ParcaRef p, const Kimlikler& uyeler, Nokta konum, const std::optional<std::string>& ad = {});
    void _ilk_tanim();
    void _tek_parca();
    void _tanim_sil();
    void _yeniden_grupla();
    void _ayni_parcalari_birlestir();
    // Kind (and for "kes" optionally colour) of the given lines; the parts of
    // the definitions holding them are rebuilt from their lines, and a
    // definition whose lines make no part any more is dropped (logged).
    void tur_degistir(const Kimlikler& idler, const std::string& tur, std::optional<int> renk = {});

    // The file a definition came from: its own, else the group holding most
    // of its member lines, else the editor's file.
    std::string _tanim_dosyasi(const Tanim& t) const;
    // "Tamam" in drawing mode: one copy of each definition's part with its
    // name, count and file, marked as edited.
    std::vector<ParcaRef> sonuc_parcalari() const;

    // Two definitions are the same geometry within the drawing tolerance.
    static constexpr double BIRLESTIRME_TOL = TEMEL_TOLERANS;
};

}  // namespace velmorak
