// Part definitions of one editor opening and the commands that make, remove,
// regroup and merge them; undo snapshots and the analysis refresh.
#include "editor/editor_modeli.h"
#include "core/dil.h"

#include <algorithm>
#include <limits>
#include <map>

#include "core/errors.h"

namespace velmorak {

namespace {

// Walks the smaller set and looks up in the larger, which keeps the test cheap when a few changed
// lines meet a big definition. An empty set meets nothing.
bool kesisir(const Kimlikler& a, const Kimlikler& b) {
    const Kimlikler& kucuk = a.size() <= b.size() ? a : b;
    const Kimlikler& buyuk = a.size() <= b.size() ? b : a;
    return std::any_of(kucuk.begin(), kucuk.end(), [&](long i) { return buyuk.count(i) > 0; });
}

std::string tam(std::size_t n) { return std::to_string(n); }

}  // namespace

// Takes the opening by value and moves its parts out. Settings that are not a JSON object become
// an empty one, so later lookups by key have an object to work on.
Editor_modeli::Editor_modeli(Acilis a)
    : ogeler(std::move(a.ogeler)),
      mod_parca(a.mod == "parca"),
      ayar(a.ayar.is_object() ? std::move(a.ayar) : Json::object()),
      ad(std::move(a.ad)),
      dosya(std::move(a.dosya)),
      parca(std::move(a.parca)),
      gruplar(std::move(a.gruplar)),
      hazir(std::move(a.hazir)) {
    // Reads the member parca, as the argument's own pointer has been moved from by now.
    if (mod_parca && parca && parca->teknik) teknik = parca->teknik;
}

// ------------------------------------------------------------------- undo

void Editor_modeli::_kaydet_geri() {
    // Stores the state as it stands, so it has to be called before the change, and only once the
    // command is sure to go ahead: it also drops the redo steps.
    Anlik a;
    a.ogeler.reserve(ogeler.size());
    for (const EOge& o : ogeler) a.ogeler.push_back(o.kopya());
    a.tanimlar = tanimlar;  // each copy has its own member set; the part is shared
    if (mod_parca) a.teknik = teknik;
    geri.push_back(std::move(a));
    // Past the limit the oldest snapshot goes, so the earliest steps can no longer be undone.
    if (geri.size() > GERI_SINIRI) geri.erase(geri.begin());
    // A new change starts a new branch; the undone states no longer follow from it.
    ileri.clear();
    degisti = true;
}

namespace {

// Moves the newest snapshot of `kaynak` into the model and the model's
// present state onto `hedef`.
bool anlik_uygula(Editor_modeli& m, std::vector<Editor_modeli::Anlik>& kaynak,
                  std::vector<Editor_modeli::Anlik>& hedef) {
    if (kaynak.empty()) return false;
    Editor_modeli::Anlik a = std::move(kaynak.back());
    kaynak.pop_back();
    // The present state is moved, not copied, which leaves the model's lists hollow until the next
    // lines refill them. Nothing may read them in between.
    hedef.push_back({std::move(m.ogeler), std::move(m.tanimlar), m.teknik});
    m.ogeler = std::move(a.ogeler);
    m.tanimlar = std::move(a.tanimlar);
    if (m.mod_parca) m.teknik = std::move(a.teknik);
    // Only ids of lines that exist in the restored state stay selected.
    Kimlikler secili;
    // Undoing a paste, for example, takes the pasted ids out of the selection together with their
    // lines.
    for (const EOge& o : m.ogeler)
        if (m.secili.count(o.id)) secili.insert(o.id);
    m.secili = std::move(secili);
    // An index into the old definition list would point at something else in the restored one.
    m.secili_tanim.reset();
    m.degisti = true;
    m._analiz_yenile();
    return true;
}

}  // namespace

// Undo and redo are the same move with the two stacks swapped. Neither goes through _kaydet_geri,
// which would clear the redo stack. Both return false when there is nothing to take.
bool Editor_modeli::geri_al() { return anlik_uygula(*this, geri, ileri); }

bool Editor_modeli::ileri_al() { return anlik_uygula(*this, ileri, geri); }

// ---------------------------------------------------------- state helpers

void Editor_modeli::log(const std::string& metin, bool sistem) {
    if (kancalar.log) kancalar.log(metin, sistem);
}

void Editor_modeli::_analiz_yenile(bool) {
    AnalizRef hazir_an;
    // An analysis delivered with the opening is used once: it is taken out here, so the next
    // refresh computes a new one from the lines as they then are.
    if (hazir) {
        hazir_an = std::move(hazir->an);
        hazir->an = nullptr;
    }
    if (hazir_an) {
        an = std::move(hazir_an);
    } else if (!ogeler.empty()) {
        try {
            an = analiz(ogeler, ayar);
        } catch (const std::exception& e) {
            // A failed analysis does not stop the command that asked for it. It leaves an null and
            // one log line, and the refresh below still runs.
            an = nullptr;
            log(std::string("Analiz hatası: ") + e.what(), true);
        }
    } else {
        an = nullptr;
    }
    // Both sets are rebuilt from nothing on each refresh, so marks of an earlier analysis cannot
    // linger, even when this one failed.
    hatali_idler.clear();
    sorunlu_idler.clear();
    if (an) {
        // Finds the editor line behind an analysis object by its address in _esleme. Objects that
        // have no entry there give no id and are skipped.
        auto kimlik = [&](const OgeRef& o) -> std::optional<long> {
            auto it = an->_esleme.find(o.get());
            if (it == an->_esleme.end()) return std::nullopt;
            return it->second;
        };
        for (const CizgiRef& c : an->aciklar)
            if (c)
                for (const OgeRef& o : c->uyeler)
                    if (auto i = kimlik(o)) hatali_idler.insert(*i);
        // Background lines that the analysis dropped are not reported as problems.
        Kimlikler arka;
        for (const EOge& o : ogeler)
            if (o.tur == "arka") arka.insert(o.id);
        for (const OgeRef& o : an->silinenler)
            if (auto i = kimlik(o); i && !arka.count(*i)) sorunlu_idler.insert(*i);
    }
    // Comes last, so the listener finds the analysis and both id sets already in step.
    if (kancalar.yenile) kancalar.yenile();
}

// Common end of a command that changed lines: it drops the definitions concerned, cleans the
// selection and refreshes the analysis. It takes no snapshot, so the caller must have called
// _kaydet_geri before touching the lines. An empty id set leaves all definitions in place.
void Editor_modeli::_degisti(const Kimlikler& degisen_idler, bool tanim_koru) {
    // tanim_koru: the change leaves every definition as it is (a colour or
    // a direction); otherwise a definition holding a changed line goes.
    if (!degisen_idler.empty() && !tanim_koru) {
        std::vector<Tanim> kalan;
        for (Tanim& t : tanimlar) {
            if (!kesisir(t.uyeler, degisen_idler)) {
                kalan.push_back(std::move(t));
                continue;
            }
            log("'" + oldugu_gibi(t.ad) + "' parça tanımı kaldırıldı (çizgileri değişti) — yeniden tanımlayın.");
        }
        tanimlar = std::move(kalan);
    }
    Kimlikler var;
    for (const EOge& o : ogeler) var.insert(o.id);
    // Ids of lines that the command removed must not stay selected.
    std::erase_if(secili, [&](long i) { return !var.count(i); });
    // Definitions may have gone above, which shifts the indices, so the chosen one is forgotten.
    secili_tanim.reset();
    degisti = true;
    _analiz_yenile();
}

std::vector<std::size_t> Editor_modeli::_secili_tanimlar() const {
    std::vector<std::size_t> r;
    // Selected lines take precedence over secili_tanim, even when they belong to no definition;
    // the result is then empty.
    if (!secili.empty()) {
        for (std::size_t i = 0; i < tanimlar.size(); ++i)
            if (kesisir(tanimlar[i].uyeler, secili)) r.push_back(i);
        return r;
    }
    if (secili_tanim && *secili_tanim < tanimlar.size()) r.push_back(*secili_tanim);
    return r;
}

std::size_t Editor_modeli::_tanimsiz_sayisi() const {
    Kimlikler tanimli;
    // Gathers the members of all definitions first, so each "kes" line needs one lookup. Lines of
    // other types are not counted.
    for (const Tanim& td : tanimlar) tanimli.insert(td.uyeler.begin(), td.uyeler.end());
    return static_cast<std::size_t>(
        std::count_if(ogeler.begin(), ogeler.end(), [&](const EOge& o) { return o.tur == "kes" && !tanimli.count(o.id); }));
}

EOge_listesi Editor_modeli::_secili_ogeler() const {
    EOge_listesi r;
    for (const EOge& o : ogeler)
        if (secili.count(o.id)) r.push_back(o.kopya());
    return r;
}

// ------------------------------------------------------------ definitions

std::string Editor_modeli::_taban_ad() const { return dosya_taban_adi(ad); }

void Editor_modeli::_tanim_ekle(ParcaRef p, const Kimlikler& uyeler, Nokta konum, const std::optional<std::string>& ad_) {
    // A given name wins, then the part's own name. Read before p is moved into the definition
    // below.
    std::string isim = ad_ && !ad_->empty() ? *ad_ : (p ? p->ad : std::string());
    std::set<std::string> adlar;
    for (const Tanim& t : tanimlar) adlar.insert(t.ad);
    if (adlar.count(isim)) {
        const std::string taban = _taban_ad();
        // The search starts one past the number of definitions and climbs to a free number. With
        // base "a" and the definitions "a-1" and "a-3", a second "a-1" tries "a-3", finds it taken
        // and becomes "a-4".
        std::size_t n = tanimlar.size() + 1;
        while (adlar.count(taban + "-" + tam(n))) ++n;
        isim = taban + "-" + tam(n);
    }
    // Added at the end, with a count of 1 and no file. Callers rely on that and complete the file
    // or count through tanimlar.back().
    tanimlar.push_back(Tanim{std::move(p), uyeler, konum, std::move(isim), 1, std::nullopt});
}

// Fills the list for a fresh opening, either from ready definitions or by recognising parts per
// file group. No snapshot is taken, so the first definitions are not an undo step.
void Editor_modeli::_ilk_tanim() {
    if (hazir) {
        if (hazir->tanimlar)
            for (const Hazir_tanim& h : *hazir->tanimlar) {
                _tanim_ekle(h.parca, h.uyeler, h.konum, h.parca ? h.parca->ad : std::string());
                tanimlar.back().dosya = h.yol;
            }
        _analiz_yenile();
        return;
    }
    std::vector<Dosya_grubu> gr;
    if (gruplar && !gruplar->empty()) {
        gr = *gruplar;
    } else {
        // Without file groups the whole drawing is treated as a single group named after it.
        Dosya_grubu g{_taban_ad(), {}, dosya};
        for (const EOge& o : ogeler) g.idler.push_back(o.id);
        gr.push_back(std::move(g));
    }
    std::map<long, const EOge*> harita;
    for (const EOge& o : ogeler) harita[o.id] = &o;
    std::string cerceve = "Otomatik";
    if (ayar.contains("dis_cerceve") && ayar["dis_cerceve"].is_string()) cerceve = ayar["dis_cerceve"].get<std::string>();
    for (const Dosya_grubu& g : gr) {
        EOge_listesi satirlar;
        // Group ids that have no line in the drawing are skipped, and a group left with no lines
        // is passed over.
        for (long i : g.idler)
            if (auto it = harita.find(i); it != harita.end()) satirlar.push_back(it->second->kopya());
        if (satirlar.empty()) continue;
        std::vector<Tanim_adayi> temiz;
        try {
            const Otomatik_tanim t = parcalari_tanimla(satirlar, ayar, cerceve, g.ad);
            temiz = temiz_parcalar(t.sonuc, *t.an);
        } catch (const std::exception& e) {
            // A group that cannot be recognised is logged and left without definitions; the other
            // groups still get theirs.
            log("Tanımlama hatası (" + oldugu_gibi(g.ad) + "): " + e.what(), true);
            continue;
        }
        for (const Tanim_adayi& a : temiz) {
            _tanim_ekle(a.parca, a.uyeler, a.konum);
            tanimlar.back().dosya = g.yol;
        }
    }
    // One refresh after all groups, rather than one per group.
    _analiz_yenile();
}

void Editor_modeli::_tek_parca() {
    if (mod_parca) return;
    const EOge_listesi sec = _secili_ogeler();
    if (sec.empty()) {
        log("Önce parçanın çizgilerini seçin.");
        return;
    }
    const std::string oneri = _taban_ad() + "-" + tam(tanimlar.size() + 1);
    // The part is tried before the snapshot, so a refusal costs no undo step and keeps the redo
    // steps.
    const Tek_parca r = tek_parca(sec, ayar, oneri);
    if (!r.parca) {
        if (kancalar.uyari) kancalar.uyari("Bir parça olarak ayarla", r.mesaj);
        return;
    }
    _kaydet_geri();
    Kimlikler idler;
    for (const EOge& o : sec) idler.insert(o.id);
    // Definitions that share even one line with the new part go, so no line ends up in both.
    std::erase_if(tanimlar, [&](const Tanim& t) { return kesisir(t.uyeler, idler); });
    _tanim_ekle(r.parca, idler, parca_konumu(*r.parca));
    log("komut: Parçayı tanımlayın — '" + oldugu_gibi(r.parca->ad) + "' (" + tam(r.parca->delikler.size()) + " delik)");
    secili.clear();
    _analiz_yenile();
}

void Editor_modeli::_tanim_sil() {
    if (mod_parca) return;
    // These are indices into tanimlar, so they hold only until the list is rebuilt below.
    const auto hedef = _secili_tanimlar();
    if (hedef.empty()) return;
    _kaydet_geri();
    std::vector<Tanim> kalan;
    for (std::size_t i = 0; i < tanimlar.size(); ++i)
        if (std::find(hedef.begin(), hedef.end(), i) == hedef.end()) kalan.push_back(std::move(tanimlar[i]));
    tanimlar = std::move(kalan);
    secili_tanim.reset();
    log("komut: Kısmı sil — " + tam(hedef.size()) + " parça tanımı kaldırıldı (çizgiler duruyor).");
    _analiz_yenile();
}

void Editor_modeli::_yeniden_grupla() {
    if (mod_parca) return;
    std::string onceki = "Otomatik";
    if (ayar.contains("dis_cerceve") && ayar["dis_cerceve"].is_string()) onceki = ayar["dis_cerceve"].get<std::string>();
    std::optional<std::string> cevap = kancalar.gruplandirma ? kancalar.gruplandirma(onceki) : std::nullopt;
    // A cancelled or empty answer ends the command before anything has changed.
    if (!cevap || cevap->empty()) return;
    // Stored before the grouping runs, so the choice is offered again next time even if the
    // grouping fails.
    ayar["dis_cerceve"] = *cevap;
    // Works on the selected lines, or on copies of all lines when nothing is selected.
    EOge_listesi hedef = secili.empty() ? EOge_listesi{} : _secili_ogeler();
    if (secili.empty())
        for (const EOge& o : ogeler) hedef.push_back(o.kopya());
    Kimlikler hedef_id;
    for (const EOge& o : hedef) hedef_id.insert(o.id);
    log("komut: iç ve dış konturları ayırt etmek");
    Otomatik_tanim t;
    try {
        // Run before the snapshot: when it throws, the old definitions and the undo history are
        // untouched.
        t = parcalari_tanimla(hedef, ayar, *cevap, _taban_ad());
    } catch (const std::exception& e) {
        if (kancalar.hata) kancalar.hata("Gruplandırma", std::string("Parçalar tanımlanamadı:\n") + e.what());
        return;
    }
    _kaydet_geri();
    // Keyed by the exact member ids and filled before the old definitions are erased. A new part
    // with the same lines as an old one keeps its name and count; if {1, 2, 3} becomes {1, 2, 3,
    // 4}, it counts as new and starts at 1.
    std::map<std::vector<long>, Tanim> eski;
    for (const Tanim& d : tanimlar) eski[std::vector<long>(d.uyeler.begin(), d.uyeler.end())] = d;
    std::erase_if(tanimlar, [&](const Tanim& d) { return kesisir(d.uyeler, hedef_id); });
    for (const Tanim_adayi& a : t.sonuc) {
        auto it = eski.find(std::vector<long>(a.uyeler.begin(), a.uyeler.end()));
        _tanim_ekle(a.parca, a.uyeler, a.konum,
                    it != eski.end() ? std::optional<std::string>(it->second.ad) : std::nullopt);
        if (it != eski.end()) tanimlar.back().adet = it->second.adet;
    }
    const int atlandi = t.an ? t.an->cerceve_atlandi.value_or(0) : 0;
    // Each piece in the language shown, joined after.
    std::string satir = t_doldur("komut: Parçayı tanımlayın — {0} parça", {tam(t.sonuc.size())});
    if (atlandi != 0) satir += t_doldur(" (dış çerçeve kesilmeyecek: {0})", {std::to_string(atlandi)});
    log(satir);
    secili.clear();
    _analiz_yenile();
}

void Editor_modeli::_ayni_parcalari_birlestir() {
    // Groups of the same geometry, in the order of their first definition.
    // A signature alone (box, area, hole count) would merge a part with its
    // mirror image, or any two shapes of equal box and area, and delete one.
    std::vector<std::vector<std::size_t>> gruplar_;
    for (std::size_t i = 0; i < tanimlar.size(); ++i) {
        bool yerlesti = false;
        for (auto& g : gruplar_) {
            // Each definition is compared with the first member of a group only. Definitions
            // without a part match nothing and stay in groups of their own.
            const Tanim& ilk = tanimlar[g.front()];
            if (ilk.parca && tanimlar[i].parca && ayni_parca(*ilk.parca, *tanimlar[i].parca, BIRLESTIRME_TOL)) {
                g.push_back(i);
                yerlesti = true;
                break;
            }
        }
        if (!yerlesti) gruplar_.push_back({i});
    }
    // Also true when there are no definitions at all, so that case ends here too, with no undo
    // step.
    if (std::all_of(gruplar_.begin(), gruplar_.end(), [](const auto& g) { return g.size() == 1; })) {
        log("Birleştirilecek aynı parça yok.");
        return;
    }
    _kaydet_geri();
    Kimlikler sil;
    std::vector<Tanim> yeni;
    for (const auto& g : gruplar_) {
        Tanim ilk = tanimlar[g.front()];
        long long toplam = 0;
        for (std::size_t i : g) toplam += tanimlar[i].adet;
        // Summed in a wider type and capped at the largest int, so big counts cannot overflow.
        // Counts 2, 3 and 1 give 6.
        ilk.adet = static_cast<int>(std::min<long long>(toplam, std::numeric_limits<int>::max()));
        // Starts at 1: the first definition keeps its lines, and those of its duplicates leave the
        // drawing. Collected while tanimlar still has the old order that the indices refer to.
        for (std::size_t k = 1; k < g.size(); ++k) sil.insert(tanimlar[g[k]].uyeler.begin(), tanimlar[g[k]].uyeler.end());
        yeni.push_back(std::move(ilk));
    }
    tanimlar = std::move(yeni);
    std::erase_if(ogeler, [&](const EOge& o) { return sil.count(o.id) > 0; });
    log("Aynı parçalar birleştirildi: " + tam(tanimlar.size()) + " tür.");
    _analiz_yenile();
}

void Editor_modeli::tur_degistir(const Kimlikler& idler, const std::string& tur, std::optional<int> renk) {
    Kimlikler degisen;
    for (const EOge& o : ogeler)
        if (idler.count(o.id)) degisen.insert(o.id);
    // Ids that are not in the drawing are ignored; if none is left, no undo step is made.
    if (degisen.empty()) return;
    _kaydet_geri();
    for (EOge& o : ogeler)
        if (degisen.count(o.id)) {
            o.tur = tur;
            if (renk) o.renk = *renk;
        }
    // The lines keep their definition, but its part is made anew from them
    // (a kept stale part would cut the old kinds); a definition whose lines
    // make no part any more goes.
    Kimlikler dusen;
    for (Tanim& t : tanimlar) {
        if (!kesisir(t.uyeler, degisen)) continue;
        // Takes all members in drawing order, not just the changed ones, since the part is built
        // from the whole outline.
        EOge_listesi uyeler;
        for (const EOge& o : ogeler)
            if (t.uyeler.count(o.id)) uyeler.push_back(o.kopya());
        Tek_parca yeni{nullptr, ""};
        if (!uyeler.empty()) {
            try {
                yeni = tek_parca(uyeler, ayar, t.parca ? t.parca->ad : t.ad);
            } catch (const std::exception& e) {
                // An exception is treated like a refusal: the part stays null and the definition
                // is dropped below.
                yeni.mesaj = e.what();
            }
        }
        if (yeni.parca) {
            t.parca = yeni.parca;
            t.konum = parca_konumu(*yeni.parca);
        } else {
            // Passing all its lines to _degisti makes that call remove the definition and log it.
            // If every part could be rebuilt, the set is empty and nothing is dropped.
            dusen.insert(t.uyeler.begin(), t.uyeler.end());
        }
    }
    _degisti(dusen);
}

// ------------------------------------------------------------------ result

std::string Editor_modeli::_tanim_dosyasi(const Tanim& t) const {
    // Three sources in order: the definition's own file, the file group holding most of its lines,
    // then the file of the drawing.
    if (t.dosya && !t.dosya->empty()) return *t.dosya;
    if (gruplar) {
        const Dosya_grubu* en = nullptr;
        std::size_t en_sayi = 0;
        for (const Dosya_grubu& g : *gruplar) {
            std::size_t n = 0;
            for (long i : g.idler) n += t.uyeler.count(i);
            // Strictly greater, so a tie keeps the earlier group and a group without any of the
            // lines is never chosen. With 3 lines from one file and 2 from another, the first file
            // wins.
            if (n > en_sayi) {
                en_sayi = n;
                en = &g;
            }
        }
        if (en && !en->yol.empty()) return en->yol;
    }
    return dosya;
}

std::vector<ParcaRef> Editor_modeli::sonuc_parcalari() const {
    std::vector<ParcaRef> r;
    for (const Tanim& t : tanimlar) {
        if (!t.parca) continue;
        // A copy, because the part is shared with the undo snapshots; writing name, count and file
        // into it directly would change those too.
        auto p = std::make_shared<Parca>(*t.parca);
        p->ad = t.ad;
        p->adet = t.adet;
        p->dosya = _tanim_dosyasi(t);
        p->duzenlendi = true;
        r.push_back(std::move(p));
    }
    return r;
}

}  // namespace velmorak
