// Reading DXF files: the group tokenizer (ASCII and binary), sections,
// tables, blocks and entities with their typed values, strict and recovery.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>

#include "core/files.h"
#include "core/paralel_dongu.h"
#include "core/text.h"
#include "dxf/dxf.h"
#include "dxf/ic.h"
#include "dxf/grup_tablosu.h"
#include "dxf/kodlama.h"

namespace velmorak::dxf {

namespace {

// Blanks around a value; a hand loop, as find_first_not_of scans its set
// with memchr for every character.
std::string_view kirp(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return s.substr(a, b - a);
}

// Reading keeps every group of the file in memory (about three times its
// size); drawings larger than this are no cutting parts.
constexpr std::size_t AZAMI_DOSYA = std::size_t{256} << 20;
constexpr std::size_t AZAMI_DENETIM = 200;

struct Jeton {
    int kod;
    uint32_t satir;  // line (ASCII) or byte offset (binary), for messages; files stay below 4 GB
    std::string_view deger;
};

// Value kinds of the binary form, by group code.
enum class Tip { metin, cift, i16, i32, i64, mantik, ikili };

Tip kod_tipi(int k) {
    if ((k >= 10 && k <= 59) || (k >= 110 && k <= 149) || (k >= 210 && k <= 239) ||
        (k >= 460 && k <= 469) || (k >= 1010 && k <= 1059))
        return Tip::cift;
    if ((k >= 60 && k <= 79) || (k >= 170 && k <= 179) || (k >= 270 && k <= 289) ||
        (k >= 370 && k <= 389) || (k >= 400 && k <= 409) || (k >= 1060 && k <= 1070))
        return Tip::i16;
    if ((k >= 90 && k <= 99) || (k >= 420 && k <= 429) || (k >= 440 && k <= 459) || k == 1071)
        return Tip::i32;
    if (k >= 160 && k <= 169) return Tip::i64;
    if (k >= 290 && k <= 299) return Tip::mantik;
    if ((k >= 310 && k <= 319) || k == 1004) return Tip::ikili;
    return Tip::metin;
}

class Okuyucu {
public:
    Okuyucu(std::string_view veri, bool kurtar) : veri_(veri), kurtar_(kurtar) {}

    // A reader of one run of a long list of entities, read side by side
    // with the others (see yan_yana_oku): it shares the tokens and the text
    // decoder of `ana`, and any damage it meets ends its run.
    explicit Okuyucu(Okuyucu& ana)
        : veri_(ana.veri_), kurtar_(ana.kurtar_), belge_(ana.belge_), j_(ana.j_), ana_(&ana) {}

    OkumaSonucu calis() {
        OkumaSonucu s;
        belge_ = &s.belge;
        denetim_ = &s.denetim;
        jetonlaniyor_ = true;
        if (veri_.size() >= 22 && std::memcmp(veri_.data(), "AutoCAD Binary DXF\r\n\x1a", 21) == 0) {
            belge_->ikili = true;
            ikili_jetonla();
        } else {
            ascii_jetonla();
        }
        jetonlaniyor_ = false;
        bolumler();
        if (!bolum_bulundu_) {
            throw YapiHatasi("DXF dosyası değil: SECTION bulunamadı.");
        }
        if (fazla_ > 0) denetim_->push_back("... " + std::to_string(fazla_) + " kayıt daha");
        belge_->dizinleri_kur();
        return s;
    }

private:
    std::string_view veri_;
    bool kurtar_;
    Belge* belge_ = nullptr;
    std::vector<std::string>* denetim_ = nullptr;
    std::vector<Jeton> jetonlar_;
    std::vector<Jeton>& j_ = jetonlar_;  // a run's reader: its main reader's
    // The reader a run's reader works for; null for the main reader.
    Okuyucu* ana_ = nullptr;
    std::deque<std::string> depo_;  // text of binary values; stable addresses
    bool bolum_bulundu_ = false;
    // A nan, inf or overflowing number was met since the current entity began.
    bool sonlu_degil_ = false;
    // A number that shapes geometry could not be read at all since then.
    bool okunamayan_sayi_ = false;
    // The recovery read skipped or mended something since then.
    bool hasar_ = false;
    // Lines (binary: offsets) the tokenizer skipped, in file order: an
    // entity whose groups span one of them lost a group.
    std::vector<uint32_t> jeton_hasarlari_;
    bool jetonlaniyor_ = false;
    std::size_t fazla_ = 0;
    std::unique_ptr<Kodlayici> kod_;
    // A HEADER section named the version or the code page since kod_ was made.
    bool kodlama_degisti_ = false, surum_goruldu_ = false, sayfa_goruldu_ = false;

    [[noreturn]] void yapi_hatasi(const std::string& m, std::size_t satir) {
        throw YapiHatasi("DXF yapı hatası (" + std::to_string(satir) + "): " + m);
    }

    // A run read side by side met damage: the whole list is read again in
    // order, so that every note and error comes as one reader makes it.
    struct YanYanaBozuk {};

    // Strict: the file is damaged. Recovery: note it and go on.
    void sorun(const std::string& m, std::size_t satir) {
        if (ana_) throw YanYanaBozuk{};
        if (!kurtar_) yapi_hatasi(m, satir);
        if (!belge_->ilk_hasar || satir < *belge_->ilk_hasar) belge_->ilk_hasar = satir;
        ++belge_->hasar_sayisi;
        if (jetonlaniyor_) jeton_hasarlari_.push_back(static_cast<uint32_t>(satir));
        hasar_ = true;
        if (denetim_->size() < AZAMI_DENETIM)
            denetim_->push_back(std::to_string(satir) + ": " + m);
        else
            ++fazla_;
    }

    // ---------------------------------------------------------------- tokens

    // Lines of ASCII text one after another.
    struct Satirlar {
        const char* p;
        const char* son;
        bool yalniz_cr = false;  // some line of the file ends with a CR alone
        // The last line ended with CR LF in a file with lone CRs: a line
        // and its CR, then an empty line and its LF, read the same way.
        bool belirsiz = false;
        // The end of the last run of CRs scanned: a run of CRs without an LF
        // after it ends as many lines as it holds, and each of them must not
        // scan the rest of the run again.
        const char* cr_sonu = nullptr;
        std::size_t satir = 0;  // lines read

        bool al(std::string_view& out) {
            belirsiz = false;
            if (p >= son) return false;
            // Lines are a few bytes long: a plain scan beats memchr's setup.
            // A line ends with LF, with CRs and an LF (CR LF, and the CR CR LF
            // of a file converted twice), or with a CR alone; each line end
            // is decided where it stands.
            const char* e = p;
            while (e < son && *e != '\n' && *e != '\r') ++e;
            out = std::string_view(p, e - p);
            if (e < son && *e == '\r') {
                const char* f = e + 1;
                if (cr_sonu && f <= cr_sonu) f = cr_sonu;
                while (f < son && *f == '\r') ++f;
                cr_sonu = f;
                if (f < son && *f == '\n') {
                    belirsiz = yalniz_cr;
                    e = f;
                }
            }
            p = e < son ? e + 1 : son;
            ++satir;
            return true;
        }
    };

    static bool kod_oku(std::string_view s, int& kod) {
        auto r = std::from_chars(s.data(), s.data() + s.size(), kod);
        return r.ec == std::errc() && r.ptr == s.data() + s.size() && kod >= 0 && kod <= 1071;
    }

    void ascii_jetonla() {
        const char* bas = veri_.data();
        const char* son = bas + veri_.size();
        // A UTF-8 byte order mark is tolerated.
        if (veri_.size() >= 3 && std::memcmp(bas, "\xEF\xBB\xBF", 3) == 0) bas += 3;
        // Does any line end with a CR alone (old Mac files, or files put
        // together from several)? Then a CR LF may also be a line ended by
        // its CR and an empty line ended by the LF: an empty value there
        // must not vanish (see kod_belirsiz below).
        bool yalniz_cr = false;
        for (const char* q = bas; q < son && !yalniz_cr;) {
            const void* r = std::memchr(q, '\r', static_cast<std::size_t>(son - q));
            if (!r) break;
            q = static_cast<const char*>(r) + 1;
            yalniz_cr = q < son && *q != '\r' && *q != '\n';
        }
        if (!yalniz_cr && yan_yana_jetonla(bas, son)) return;
        // Fresh pages of a large list touched side by side first: faulted
        // in one at a time they cost as much as the tokenizing.
        paralel_dongu::yer_hazirla(j_, veri_.size() / 12);
        Satirlar satirlar{bas, son};
        satirlar.yalniz_cr = yalniz_cr;
        const char*& p = satirlar.p;
        std::size_t& satir = satirlar.satir;
        bool& belirsiz = satirlar.belirsiz;
        auto satir_al = [&](std::string_view& out) { return satirlar.al(out); };
        std::string_view kod_s, deger;
        bool kod_belirsiz = false;  // the last group's code line ended ambiguously
        while (satir_al(kod_s)) {
            std::size_t kod_satir = satir;
            const std::string_view ham_satir = kod_s;
            kod_s = kirp(kod_s);
            if (kod_s.empty()) {
                if (p >= son) break;  // blank line at the end of the file
                sorun("boş grup kodu satırı", kod_satir);
                continue;
            }
            int kod = 0;
            if (!kod_oku(kod_s, kod)) {
                // No code where one belongs, right after a text group whose
                // code line ended ambiguously: its value was the empty line,
                // and what was read as its value is the next code.
                int onceki = 0;
                if (kod_belirsiz && !j_.empty() && kod_tipi(j_.back().kod) == Tip::metin &&
                    kod_oku(kirp(j_.back().deger), onceki)) {
                    Jeton& son_j = j_.back();
                    const uint32_t deger_satiri = son_j.satir + 1;
                    son_j.deger = std::string_view(son_j.deger.data(), 0);
                    kod_belirsiz = false;
                    if (onceki != 999) j_.push_back({onceki, deger_satiri, ham_satir});
                    continue;
                }
                if (sekil_turu(kod_s) && belge_->kayip_tur.empty() && kurtar_) {
                    belge_->kayip_tur = std::string(kod_s);
                    belge_->kayip_satir = kod_satir;
                }
                sorun("geçersiz grup kodu '" + std::string(kod_s.substr(0, 20)) + "'", kod_satir);
                continue;  // resynchronise on the next line
            }
            kod_belirsiz = belirsiz && kod != 999;
            if (!satir_al(deger)) {
                sorun("grup değeri eksik (dosya kesik)", kod_satir);
                break;
            }
            if (kod != 999) j_.push_back({kod, static_cast<uint32_t>(kod_satir), deger});  // comments
        }
    }

    // A large file with no line ended by a CR alone tokenized in runs of
    // lines side by side. A run starts at a line "0" followed by a line
    // starting with a capital (an entity's or a section's start) and is
    // read as though that line were a group code; it must end exactly where
    // the next run starts, every line read as the reader in order reads it
    // (no line skipped or mended: each line end is decided where it stands
    // when no CR stands alone). Then the tokens are those of the reader in
    // order; otherwise false, nothing kept, and the reader in order reads
    // the file.
    bool yan_yana_jetonla(const char* bas, const char* son) {
        constexpr std::size_t EN_AZ = std::size_t{2} << 20;  // bytes
        const std::size_t boy = static_cast<std::size_t>(son - bas);
        const std::size_t iplik = paralel_dongu::is_parcacigi_sayisi();
        if (boy < EN_AZ || iplik < 2 || boy > UINT32_MAX) return false;
        // Where runs start: near each of equal shares of the text.
        std::vector<const char*> baslar{bas};
        const std::size_t pay = std::max<std::size_t>(std::size_t{1} << 20, boy / (4 * iplik));
        auto satir_basi = [&](const char* q) {  // past the end of the line at q
            while (q < son && *q != '\n') ++q;
            return q < son ? q + 1 : son;
        };
        for (std::size_t k = pay; k < boy; k += pay) {
            const char* q = satir_basi(bas + k);
            // At most a few thousand lines on: a text with no such line
            // there is no place for a run to start.
            for (int deneme = 0; deneme < 4096 && q < son; ++deneme) {
                const char* sonraki = satir_basi(q);
                const std::string_view satir = kirp(std::string_view(q, static_cast<std::size_t>(sonraki - q)));
                std::string_view s = satir;
                while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
                if (kirp(s) == "0" && sonraki < son && *sonraki >= 'A' && *sonraki <= 'Z') {
                    if (q > baslar.back()) baslar.push_back(q);
                    break;
                }
                q = sonraki;
            }
        }
        if (baslar.size() < 2) return false;
        struct Parca {
            std::vector<Jeton> jetonlar;
            std::size_t satir = 0;
            bool iyi = false;
        };
        std::vector<Parca> parcalar(baslar.size());
        paralel_dongu::her_biri(
            parcalar.size(),
            [&](std::size_t k) {
                const char* dur = k + 1 < baslar.size() ? baslar[k + 1] : son;
                Parca& r = parcalar[k];
                r.jetonlar.reserve(static_cast<std::size_t>(dur - baslar[k]) / 12);
                Satirlar satirlar{baslar[k], son};
                std::string_view kod_s, deger;
                while (satirlar.p < dur && satirlar.al(kod_s)) {
                    const std::size_t kod_satir = satirlar.satir;
                    kod_s = kirp(kod_s);
                    if (kod_s.empty()) {
                        if (satirlar.p >= son) break;  // blank line at the end of the file
                        return;
                    }
                    int kod = 0;
                    if (!kod_oku(kod_s, kod) || !satirlar.al(deger)) return;
                    if (kod != 999) r.jetonlar.push_back({kod, static_cast<uint32_t>(kod_satir), deger});
                }
                if (satirlar.p != dur) return;
                r.satir = satirlar.satir;
                r.iyi = true;
            },
            boy);
        std::size_t toplam = 0;
        for (const Parca& r : parcalar) {
            if (!r.iyi) return false;
            toplam += r.jetonlar.size();
        }
        // Each run's lines are counted from its start: numbered on from
        // the runs before it.
        std::vector<std::size_t> yer(parcalar.size()), ilk_satir(parcalar.size());
        for (std::size_t k = 1; k < parcalar.size(); ++k) {
            yer[k] = yer[k - 1] + parcalar[k - 1].jetonlar.size();
            ilk_satir[k] = ilk_satir[k - 1] + parcalar[k - 1].satir;
        }
        paralel_dongu::yer_hazirla(j_, toplam);
        j_.resize(toplam);
        paralel_dongu::her_biri(
            parcalar.size(),
            [&](std::size_t k) {
                Jeton* hedef = j_.data() + yer[k];
                for (const Jeton& t : parcalar[k].jetonlar)
                    *hedef++ = {t.kod, static_cast<uint32_t>(t.satir + ilk_satir[k]), t.deger};
                std::vector<Jeton>().swap(parcalar[k].jetonlar);
            },
            toplam);
        return true;
    }

    void ikili_jetonla() {
        const unsigned char* b = reinterpret_cast<const unsigned char*>(veri_.data());
        std::size_t n = veri_.size();
        std::size_t i = 22;
        // R12 binary files use one-byte group codes; later ones two bytes.
        bool tek_bayt = n > 23 && b[23] != 0;
        auto kesik = [&](std::size_t at) { sorun("ikili DXF kesik", at); };
        while (i < n) {
            std::size_t bas = i;
            int kod;
            if (tek_bayt) {
                kod = b[i++];
                if (kod == 255) {
                    if (i + 2 > n) { kesik(bas); break; }
                    kod = static_cast<int16_t>(b[i] | (b[i + 1] << 8));
                    i += 2;
                }
            } else {
                if (i + 2 > n) { kesik(bas); break; }
                kod = static_cast<uint16_t>(b[i] | (b[i + 1] << 8));
                i += 2;
            }
            // Unknown codes carry text, as other readers take them; custom
            // objects of some writers use such codes and the stream stays
            // readable after them.
            Tip t = kod_tipi(kod);
            std::string_view deger;
            auto sayi_yaz = [&](auto x) {
                char tampon[40];
                auto r = std::to_chars(tampon, tampon + sizeof tampon, x);
                depo_.emplace_back(tampon, r.ptr);
                deger = depo_.back();
            };
            switch (t) {
                case Tip::metin: {
                    const void* z = std::memchr(b + i, 0, n - i);
                    if (!z) { kesik(bas); i = n; continue; }
                    std::size_t e = static_cast<const unsigned char*>(z) - b;
                    deger = std::string_view(reinterpret_cast<const char*>(b + i), e - i);
                    i = e + 1;
                    break;
                }
                case Tip::cift: {
                    if (i + 8 > n) { kesik(bas); i = n; continue; }
                    double d;
                    std::memcpy(&d, b + i, 8);
                    i += 8;
                    // Kept as "nan"/"inf" text: the recovery read marks the
                    // entity that holds it when its values are taken.
                    if (!std::isfinite(d)) sorun("sonlu olmayan sayı", bas);
                    sayi_yaz(d);
                    break;
                }
                case Tip::i16: {
                    if (i + 2 > n) { kesik(bas); i = n; continue; }
                    int16_t v;
                    std::memcpy(&v, b + i, 2);
                    i += 2;
                    sayi_yaz(static_cast<int>(v));
                    break;
                }
                case Tip::i32: {
                    if (i + 4 > n) { kesik(bas); i = n; continue; }
                    int32_t v;
                    std::memcpy(&v, b + i, 4);
                    i += 4;
                    sayi_yaz(v);
                    break;
                }
                case Tip::i64: {
                    if (i + 8 > n) { kesik(bas); i = n; continue; }
                    int64_t v;
                    std::memcpy(&v, b + i, 8);
                    i += 8;
                    sayi_yaz(static_cast<long long>(v));
                    break;
                }
                case Tip::mantik: {
                    if (i + 1 > n) { kesik(bas); i = n; continue; }
                    sayi_yaz(static_cast<int>(b[i]));
                    i += 1;
                    break;
                }
                case Tip::ikili: {
                    // Raw bytes for now: most chunks (thumbnails, proxy
                    // graphics) lie in sections we skip; entities get them as
                    // hex text like the ASCII form.
                    if (i + 1 > n) { kesik(bas); i = n; continue; }
                    std::size_t len = b[i++];
                    if (i + len > n) { kesik(bas); i = n; continue; }
                    deger = std::string_view(reinterpret_cast<const char*>(b + i), len);
                    i += len;
                    break;
                }
            }
            if (kod != 999) j_.push_back({kod, static_cast<uint32_t>(bas), deger});
        }
    }

    // ---------------------------------------------------------------- values

    // Group codes whose numbers can shape an entity: all but thickness,
    // line type scale, visibility, colour, space, line weight, plot style,
    // true colour, transparency and extended data.
    static bool sekil_kodu(int k) {
        return !(k == 39 || k == 48 || k == 60 || k == 62 || k == 67 || k == 284 || (k >= 370 && k <= 389) ||
                 (k >= 420 && k <= 459) || k >= 1000);
    }

    // Kinds drawn as cut geometry (or placing it, INSERT): an unreadable
    // number of theirs changes a part. Other kinds keep 0 with a note only.
    static bool sekil_turu(std::string_view t) {
        return t == "LINE" || t == "ARC" || t == "CIRCLE" || t == "ELLIPSE" || t == "LWPOLYLINE" ||
               t == "POLYLINE" || t == "SPLINE" || t == "INSERT" || t == "SOLID" || t == "TRACE" ||
               t == "3DFACE";
    }

    double sayi(const Jeton& t) {
        std::string_view s = kirp(t.deger);
        if (s.empty()) {
            if (sekil_kodu(t.kod)) okunamayan_sayi_ = true;
            sorun("boş sayı (grup " + std::to_string(t.kod) + ")", t.satir);
            return 0;
        }
        if (s.front() == '+') s.remove_prefix(1);
        double d = 0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), d);
        const bool tam = r.ptr == s.data() + s.size();
        if (tam && r.ec == std::errc::result_out_of_range) {
            // Below the smallest double is zero; above the largest is no
            // number the drawing can mean.
            const std::size_t e = s.find_first_of("eE");
            if (e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-') return 0;
        }
        if (r.ec != std::errc() || !tam || !std::isfinite(d)) {
            if (tam && (r.ec == std::errc::result_out_of_range || r.ec == std::errc())) sonlu_degil_ = true;
            else if (sekil_kodu(t.kod)) okunamayan_sayi_ = true;
            sorun("geçersiz sayı '" + std::string(s.substr(0, 30)) + "' (grup " +
                      std::to_string(t.kod) + ")",
                  t.satir);
            return 0;
        }
        return d;
    }

    // A number that does not shape the entity where it stands (a
    // polyline's widths and elevation): unreadable, it stays a note.
    double sayi_sekilsiz(const Jeton& t) {
        const bool onceki = okunamayan_sayi_;
        const double d = sayi(t);
        okunamayan_sayi_ = onceki;
        return d;
    }

    long long tamsayi(const Jeton& t) {
        std::string_view s = kirp(t.deger);
        if (!s.empty()) {
            if (s.front() == '+') s.remove_prefix(1);
            long long v = 0;
            auto r = std::from_chars(s.data(), s.data() + s.size(), v);
            if (r.ec == std::errc() && r.ptr == s.data() + s.size()) return v;
        }
        // Some writers put reals where integers belong.
        double d = sayi(t);
        if (!(d > -9.2e18 && d < 9.2e18)) {
            sorun("tamsayı aralık dışında", t.satir);
            return 0;
        }
        return static_cast<long long>(d);
    }

    int kisa(const Jeton& t) {
        long long v = tamsayi(t);
        if (v < -2147483647LL || v > 2147483647LL) {
            sorun("tamsayı aralık dışında", t.satir);
            return 0;
        }
        return static_cast<int>(v);
    }

    // A group's value as text: binary chunks of a binary file as hex.
    std::string ham(const Jeton& t) {
        if (!belge_->ikili || kod_tipi(t.kod) != Tip::ikili) return std::string(t.deger);
        static const char* hex = "0123456789ABCDEF";
        std::string s(t.deger.size() * 2, '0');
        for (std::size_t k = 0; k < t.deger.size(); ++k) {
            unsigned char c = static_cast<unsigned char>(t.deger[k]);
            s[2 * k] = hex[c >> 4];
            s[2 * k + 1] = hex[c & 15];
        }
        return s;
    }

    std::string metin(const Jeton& t) {
        if (ana_) return ana_->ortak_metin(t.deger);
        if (!kod_) kod_ = std::make_unique<Kodlayici>(*belge_);
        return kod_->coz(t.deger);
    }

    // Text decoded for the runs read side by side: the decoder is made at
    // the first text as the reader in order makes it, and holds a converter
    // that one thread at a time may use. Plain ASCII without escapes
    // decodes to itself and needs no turn.
    std::mutex kod_kilidi_;
    std::atomic<bool> kod_hazir_{false};
    std::string ortak_metin(std::string_view ham) {
        if (kod_hazir_.load(std::memory_order_acquire) &&
            std::none_of(ham.begin(), ham.end(),
                         [](char c) { return static_cast<unsigned char>(c) >= 0x80 || c == '\\'; }))
            return std::string(ham);
        std::lock_guard<std::mutex> kilit(kod_kilidi_);
        if (!kod_) kod_ = std::make_unique<Kodlayici>(*belge_);
        kod_hazir_.store(true, std::memory_order_release);
        return kod_->coz(ham);
    }

    bool sifir(std::size_t i, std::string_view ad) const {
        return i < j_.size() && j_[i].kod == 0 && j_[i].deger == ad;
    }

    std::size_t sonraki_sifir(std::size_t i) const {
        while (i < j_.size() && j_[i].kod != 0) ++i;
        return i;
    }

    // ---------------------------------------------------------------- sections

    void bolumler() {
        std::size_t i = 0, n = j_.size();
        // The last section begun is still waiting for its ENDSEC.
        bool eof = false, acik = false;
        while (i < n) {
            // Blanks around the marker are tolerated: some writers pad it.
            if (j_[i].kod == 0 && kirp(j_[i].deger) == "EOF") {
                eof = true;
                break;
            }
            if (sifir(i, "SECTION")) {
                bolum_bulundu_ = true;
                acik = true;
                ++i;
                std::string ad;
                if (i < n && j_[i].kod == 2) {
                    ad = std::string(j_[i].deger);
                    ++i;
                } else {
                    sorun("SECTION adı yok", i < n ? j_[i].satir : 0);
                }
                {
                    // A name in other letters than capitals is no name the
                    // format knows, but plainly means one: a second
                    // "entities" section holds entities to cut.
                    const std::string buyuk = ascii_buyuk(kirp(ad));
                    if (buyuk != ad && (buyuk == "HEADER" || buyuk == "TABLES" || buyuk == "BLOCKS" ||
                                        buyuk == "ENTITIES")) {
                        sorun("bölüm adı '" + ad.substr(0, 20) + "'", j_[i - 1].satir);
                        ad = buyuk;
                    }
                }
                if (ad == "HEADER") i = baslik(i);
                else if (ad == "TABLES") i = tablolar(i);
                else if (ad == "BLOCKS") i = bloklar(i);
                else if (ad == "ENTITIES") i = varliklar_bolumu(i);
                else i = bolum_atla(i);
                if (i < n && sifir(i, "ENDSEC")) {
                    ++i;
                    acik = false;
                } else if (i >= n) {
                    sorun("ENDSEC eksik (dosya kesik)", n ? j_[n - 1].satir : 0);
                }
                continue;
            }
            sorun("SECTION dışında grup " + std::to_string(j_[i].kod) + " '" +
                      std::string(j_[i].deger.substr(0, 20)) + "'",
                  j_[i].satir);
            ++i;
        }
        // Data that stops inside a section was cut off there; a file whose
        // sections all closed may only have lost its end marker.
        belge_->kesik = !eof && acik;
        belge_->eof_eksik = !eof && !acik;
    }

    static bool tur_adi_degil(std::string_view s) {
        s = kirp(s);
        if (s.empty()) return false;
        const bool sayi = std::all_of(s.begin(), s.end(),
                                      [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+'; }) &&
                          s.find_first_of("0123456789") != std::string_view::npos;
        return sayi || std::any_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    }

    // Did the tokenizer skip a line in [bas, son)?
    bool jeton_hasari(uint32_t bas, uint32_t son) const {
        const std::vector<uint32_t>& h = ana_ ? ana_->jeton_hasarlari_ : jeton_hasarlari_;
        const auto it = std::lower_bound(h.begin(), h.end(), bas);
        return it != h.end() && *it < son;
    }

    std::size_t bolum_atla(std::size_t i) {
        while (i < j_.size() && !sifir(i, "ENDSEC")) {
            if (sifir(i, "SECTION") || sifir(i, "EOF")) {
                sorun("ENDSEC eksik", j_[i].satir);
                return i;
            }
            ++i;
        }
        return i;
    }

    // Groups 10..18 need their 20..28 right after them. The oldest files
    // write a line as 10, 11, 20, 21: the strict read refuses that, but a
    // point given once, with its y once elsewhere in the same record, loses
    // nothing (each value is taken by its code), so the recovery read does
    // not count it as damage.
    void noktalari_denetle(std::size_t a, std::size_t b) {
        auto sayi = [&](int kod) {
            std::size_t n = 0;
            for (std::size_t k = a; k < b; ++k) n += j_[k].kod == kod;
            return n;
        };
        for (std::size_t k = a; k < b; ++k) {
            int c = j_[k].kod;
            if ((c >= 10 && c <= 18) || (c >= 110 && c <= 112) || (c >= 1010 && c <= 1013)) {
                if ((k + 1 >= b || j_[k + 1].kod != c + 10) && !(kurtar_ && sayi(c) == 1 && sayi(c + 10) == 1))
                    sorun("y koordinatı eksik (grup " + std::to_string(c) + ")", j_[k].satir);
            }
        }
    }

    std::size_t baslik(std::size_t i) {
        std::size_t n = j_.size();
        const std::size_t bas = belge_->baslik.size();
        while (i < n && j_[i].kod != 0) {
            if (j_[i].kod != 9) {
                sorun("HEADER içinde beklenmeyen grup " + std::to_string(j_[i].kod), j_[i].satir);
                ++i;
                continue;
            }
            std::string ad(j_[i].deger);
            std::size_t a = ++i;
            while (i < n && j_[i].kod != 0 && j_[i].kod != 9) ++i;
            noktalari_denetle(a, i);
            std::vector<Grup> g;
            for (std::size_t k = a; k < i; ++k) g.push_back({j_[k].kod, ham(j_[k])});
            if ((ad == "$ACADVER" && !surum_goruldu_) || (ad == "$DWGCODEPAGE" && !sayfa_goruldu_)) {
                (ad == "$ACADVER" ? surum_goruldu_ : sayfa_goruldu_) = true;
                kodlama_degisti_ = true;
            }
            belge_->baslik.emplace_back(std::move(ad), std::move(g));
        }
        // Lookups take a variable's first entry, so only a section holding
        // the version or the code page can change how text is decoded.
        // Each section decodes its own texts once: a file of thousands of
        // HEADER sections reads in time linear in their number.
        if (!kod_ || kodlama_degisti_) {
            belge_->surum = belge_->baslik_metin("$ACADVER", "AC1009");
            kod_ = std::make_unique<Kodlayici>(*belge_);
            kodlama_degisti_ = false;
        }
        for (std::size_t k = bas; k < belge_->baslik.size(); ++k)
            for (auto& g : belge_->baslik[k].second)
                if (kod_tipi(g.kod) == Tip::metin) g.deger = kod_->coz(g.deger);
        return i;
    }

    std::size_t tablolar(std::size_t i) {
        std::size_t n = j_.size();
        while (i < n && !sifir(i, "ENDSEC")) {
            if (sifir(i, "SECTION") || sifir(i, "EOF")) return i;
            if (!sifir(i, "TABLE")) {
                sorun("TABLES içinde beklenmeyen grup", j_[i].satir);
                i = sonraki_sifir(i + 1);
                continue;
            }
            i = sonraki_sifir(i + 1);
            while (i < n && j_[i].kod == 0 && !sifir(i, "ENDTAB") && !sifir(i, "ENDSEC") &&
                   !sifir(i, "TABLE") && !sifir(i, "EOF")) {
                std::string_view tur = j_[i].deger;
                std::size_t a = i + 1;
                i = sonraki_sifir(a);
                noktalari_denetle(a, i);
                if (tur == "LAYER") katman_kaydi(a, i);
                else if (tur == "STYLE") stil_kaydi(a, i);
            }
            if (sifir(i, "ENDTAB")) i = sonraki_sifir(i + 1);
            else sorun("ENDTAB eksik", i < n ? j_[i].satir : 0);
        }
        return i;
    }

    void katman_kaydi(std::size_t a, std::size_t b) {
        Katman k;
        k.renk = 7;
        for (std::size_t x = a; x < b; ++x) {
            const Jeton& t = j_[x];
            switch (t.kod) {
                case 2: k.ad = metin(t); break;
                case 62: k.renk = kisa(t); break;
                case 6: k.cizgi_tipi = metin(t); break;
                case 70: k.bayraklar = kisa(t); break;
                default: break;
            }
        }
        belge_->katmanlar.push_back(std::move(k));
    }

    void stil_kaydi(std::size_t a, std::size_t b) {
        MetinStili s;
        bool acad = false;
        for (std::size_t x = a; x < b; ++x) {
            const Jeton& t = j_[x];
            switch (t.kod) {
                case 2: s.ad = metin(t); break;
                case 3: s.font = metin(t); break;
                case 4: s.buyuk_font = metin(t); break;
                case 40: s.yukseklik = sayi(t); break;
                case 41: s.genislik_carpani = sayi(t); break;
                case 50: s.egiklik = sayi(t); break;
                case 71: s.uretim_bayraklari = kisa(t); break;
                case 1001: acad = (t.deger == "ACAD"); break;
                case 1000:
                    if (acad && s.aile.empty()) s.aile = metin(t);
                    break;
                default: break;
            }
        }
        belge_->stiller.push_back(std::move(s));
    }

    std::size_t bloklar(std::size_t i) {
        std::size_t n = j_.size();
        while (i < n && !sifir(i, "ENDSEC")) {
            if (sifir(i, "SECTION") || sifir(i, "EOF")) return i;
            if (!sifir(i, "BLOCK")) {
                sorun("BLOCKS içinde BLOCK dışında varlık '" + std::string(j_[i].deger.substr(0, 20)) + "'",
                      j_[i].satir);
                i = sonraki_sifir(i + 1);
                continue;
            }
            std::size_t a = i + 1;
            i = sonraki_sifir(a);
            noktalari_denetle(a, i);
            Blok b;
            bool ad_var = false;
            sonlu_degil_ = okunamayan_sayi_ = false;
            for (std::size_t x = a; x < i; ++x) {
                const Jeton& t = j_[x];
                switch (t.kod) {
                    case 2: b.ad = metin(t); ad_var = true; break;
                    case 3: if (!ad_var) b.ad = metin(t); break;
                    case 10: b.taban.x = sayi(t); break;
                    case 20: b.taban.y = sayi(t); break;
                    case 30: b.taban.z = sayi(t); break;
                    case 70: b.bayraklar = kisa(t); break;
                    default: break;
                }
            }
            b.sonlu_degil = sonlu_degil_ || okunamayan_sayi_;
            {
                std::vector<int> kodlar;
                kodlar.reserve(i - a);
                for (std::size_t x = a; x < i; ++x) kodlar.push_back(j_[x].kod);
                b.grup_ihlali = blok_basligi_denetle(kodlar);
            }
            i = varlik_dizisi(i, b.varliklar, "ENDBLK", false);
            if (sifir(i, "ENDBLK")) i = sonraki_sifir(i + 1);
            else sorun("ENDBLK eksik", i < n ? j_[i].satir : 0);
            belge_->bloklar.push_back(std::move(b));
        }
        return i;
    }

    std::size_t varliklar_bolumu(std::size_t i) {
        return varlik_dizisi(i, belge_->model, "ENDSEC", true);
    }

    // Entities up to `bitis` (or a section boundary); followers (VERTEX,
    // ATTRIB, SEQEND) are attached to their POLYLINE or INSERT.
    std::size_t varlik_dizisi(std::size_t i, std::vector<Varlik>& out, std::string_view bitis,
                              bool bolum) {
        std::size_t n = j_.size();
        {
            // Room for every entity up front: moving large records while the
            // vector grows costs more than the reading itself. A file may
            // hold thousands of ENTITIES sections, each adding to the same
            // list: grow at least twofold, or every section would move all
            // the entities read before it.
            std::size_t say = 0;
            for (std::size_t k = i; k < n && !(j_[k].kod == 0 && (j_[k].deger == bitis || j_[k].deger == "ENDSEC")); ++k)
                say += j_[k].kod == 0;
            if (out.size() + say > out.capacity())
                out.reserve(std::max(out.size() + say, 2 * out.capacity()));
        }
        i = yan_yana_oku(i, out, bitis, bolum);
        while (i < n) {
            if (sifir(i, bitis) || sifir(i, "ENDSEC") || sifir(i, "EOF") || sifir(i, "SECTION") ||
                (!bolum && sifir(i, "BLOCK"))) {
                if (!sifir(i, bitis)) {
                    if (!(bolum && sifir(i, "ENDSEC"))) sorun(std::string(bitis) + " eksik", j_[i].satir);
                }
                return i;
            }
            if (j_[i].kod != 0) {
                sorun("varlık beklenirken grup " + std::to_string(j_[i].kod), j_[i].satir);
                const std::size_t bas = i;
                i = sonraki_sifir(i);
                kayip_varlik(bas, i);
                continue;
            }
            std::string_view tur = j_[i].deger;
            const std::size_t bas = i;
            std::size_t a = i + 1;
            i = sonraki_sifir(a);
            if (tur == "VERTEX" || tur == "SEQEND" || tur == "ATTRIB") {
                // Followers without their parent: nothing to attach them to.
                if (tur == "SEQEND") seqend_atla(bas);
                continue;
            }
            if (tur_adi_degil(tur)) {
                // No kind is named by a number or in lower case (as the
                // subclass markers are): a line went missing or changed
                // place, and the groups before it were cut short.
                sorun("varlık türü yerine '" + std::string(tur.substr(0, 20)) + "'", j_[bas].satir);
                if (!out.empty()) out.back().hasarli = true;
                else if (kurtar_ && belge_->kayip_satir == 0) belge_->kayip_satir = j_[bas].satir;  // nothing before it to name
                kayip_varlik(bas, i);
                continue;
            }
            out.emplace_back();
            Varlik& v = out.back();
            i = varlik_ve_izleyenleri(v, tur, bas, i);
            if (bolum && v.kagit_alani) out.pop_back();  // paper space is not ours
        }
        if (!kurtar_) yapi_hatasi(std::string(bitis) + " eksik (dosya kesik)", n ? j_[n - 1].satir : 0);
        return i;
    }

    static bool izleyen(std::string_view tur) { return tur == "VERTEX" || tur == "SEQEND" || tur == "ATTRIB"; }

    // A long list of entities read in runs side by side, into their places
    // in `out`; returns where the list was read to (i itself when it was
    // not). Every entity of a list read in order starts at a "0" group that
    // names no follower, and what it holds depends on its own groups alone
    // while nothing is damaged: runs starting there read what the reader in
    // order reads. Damage anywhere (a note, an error) leaves the list to
    // the reader in order, which says it as it always did.
    std::size_t yan_yana_oku(std::size_t i, std::vector<Varlik>& out, std::string_view bitis, bool bolum) {
        constexpr std::size_t EN_AZ = 2 * paralel_dongu::IS_PARCACIGI_BASINA;  // groups
        const std::size_t n = j_.size();
        if (ana_ || n - i < EN_AZ || paralel_dongu::is_parcacigi_sayisi() < 2) return i;
        // Where the reader in order stops: the list's end marker or a
        // section's boundary.
        std::size_t son = i;
        for (; son < n; ++son) {
            const Jeton& t = j_[son];
            if (t.kod == 0 && (t.deger == bitis || t.deger == "ENDSEC" || t.deger == "EOF" || t.deger == "SECTION" ||
                               (!bolum && t.deger == "BLOCK")))
                break;
        }
        if (son - i < EN_AZ) return i;
        // Runs of about this many groups, a few dozen for each thread.
        const std::size_t boy =
            std::max<std::size_t>(4096, (son - i) / (32 * paralel_dongu::is_parcacigi_sayisi()));
        struct Parca {
            std::size_t bas, son, yer;  // groups [bas, son), entities from out[yer]
        };
        std::vector<Parca> parcalar;
        const std::size_t ilk = out.size();
        std::size_t adet = 0;
        for (std::size_t k = i; k < son; ++k) {
            const Jeton& t = j_[k];
            if (t.kod != 0 || izleyen(t.deger)) continue;
            if (k == i || k - parcalar.back().bas >= boy) {
                if (!parcalar.empty()) parcalar.back().son = k;
                parcalar.push_back({k, son, ilk + adet});
            }
            ++adet;
        }
        // A list that does not begin with an entity has damage at its start.
        if (parcalar.empty() || parcalar.front().bas != i) return i;
        // Text is decoded by the decoder as the reader in order would make
        // it; a failed try leaves the document as it found it.
        const bool kod_vardi = kod_ != nullptr;
        const std::string kodlama = belge_->kodlama;
        kod_hazir_.store(kod_vardi);
        if (out.size() + adet > out.capacity()) out.reserve(out.size() + adet);
        // The entities' first touch side by side: one large block of fresh
        // pages faulted in one at a time would cost more than their reading.
        paralel_dongu::bellegi_hazirla(out.data() + out.size(), adet * sizeof(Varlik));
        out.resize(ilk + adet);
        std::atomic<bool> bozuk{false};
        paralel_dongu::her_biri(
            parcalar.size(),
            [&](std::size_t p) {
                if (bozuk.load(std::memory_order_relaxed)) return;
                try {
                    Okuyucu o(*this);
                    std::size_t yer = parcalar[p].yer;
                    for (std::size_t k = parcalar[p].bas; k < parcalar[p].son;) {
                        const std::string_view tur = j_[k].deger;
                        const std::size_t bas = k;
                        k = o.sonraki_sifir(k + 1);
                        if (izleyen(tur)) {
                            if (tur == "SEQEND") o.seqend_atla(bas);
                            continue;
                        }
                        if (tur_adi_degil(tur)) throw YanYanaBozuk{};
                        k = o.varlik_ve_izleyenleri(out[yer++], tur, bas, k);
                    }
                } catch (...) {
                    bozuk.store(true, std::memory_order_relaxed);
                }
            },
            son - i);
        if (bozuk.load()) {
            out.resize(ilk);
            if (!kod_vardi) {
                kod_.reset();
                belge_->kodlama = kodlama;
            }
            return i;
        }
        // Paper space is not ours (as the reader in order drops it).
        if (bolum)
            out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(ilk), out.end(),
                                     [](const Varlik& v) { return v.kagit_alani; }),
                      out.end());
        return son;
    }

    // The entity whose type group is at `bas` (its groups end at i), with
    // the vertices or attributes that follow it; returns where the next
    // entity starts.
    std::size_t varlik_ve_izleyenleri(Varlik& v, std::string_view tur, std::size_t bas, std::size_t i) {
        const std::size_t n = j_.size(), a = bas + 1;
        sonlu_degil_ = okunamayan_sayi_ = hasar_ = false;
        varlik_kur(v, tur, a, i);
        v.grup_ihlali = grup_denetimi(v.tur, a, i);
        if (v.tur == "POLYLINE") {
            while (sifir(i, "VERTEX")) {
                std::size_t va = i + 1;
                i = sonraki_sifir(va);
                v.koseler.push_back(kose_kur(va, i));
                if (!v.grup_ihlali)
                    if ((v.grup_ihlali = grup_denetimi("VERTEX", va, i))) v.grup_ihlali->kose = v.koseler.size();
            }
            if (sifir(i, "SEQEND")) i = seqend_atla(i);
            else sorun("POLYLINE için SEQEND eksik", i < n ? j_[i].satir : 0);
        } else if (v.tur == "INSERT" && (v.bayraklar & 0x10000)) {
            v.bayraklar &= ~0x10000;
            // The attributes' texts do not place the reference.
            const bool sonlu_degil = sonlu_degil_, okunamayan = okunamayan_sayi_;
            while (sifir(i, "ATTRIB")) {
                std::size_t va = i + 1;
                i = sonraki_sifir(va);
                v.ozellikler.emplace_back();
                varlik_kur(v.ozellikler.back(), "ATTRIB", va, i);
            }
            sonlu_degil_ = sonlu_degil;
            okunamayan_sayi_ = okunamayan;
            if (sifir(i, "SEQEND")) i = seqend_atla(i);
        }
        v.sonlu_degil = sonlu_degil_ || (okunamayan_sayi_ && sekil_turu(v.tur));
        v.hasarli = hasar_ || jeton_hasari(j_[bas].satir, i < n ? j_[i].satir : UINT32_MAX);
        return i;
    }

    // Groups skipped in a list of entities, belonging to none (or held by a
    // SEQEND, which has no values of its own): when they hold a point, a
    // size or an angle, an entity of the file was lost with them.
    void kayip_varlik(std::size_t a, std::size_t b) {
        if (!kurtar_ || belge_->kayip_satir != 0) return;
        if (sekil_degeri(a, b) < b) belge_->kayip_satir = j_[a].satir;
    }

    // The first group in [a, b) holding a point, a size or an angle (not
    // thickness or line type scale); b when there is none.
    std::size_t sekil_degeri(std::size_t a, std::size_t b) const {
        for (std::size_t x = a; x < b; ++x)
            if (j_[x].kod >= 10 && j_[x].kod <= 59 && j_[x].kod != 39 && j_[x].kod != 48) return x;
        return b;
    }

    // Past a SEQEND at i. A SEQEND holds no values of its own: one holding
    // a point took in an entity whose "0" and type lines were lost.
    std::size_t seqend_atla(std::size_t i) {
        const std::size_t b = sonraki_sifir(i + 1);
        if (const std::size_t x = sekil_degeri(i + 1, b); x < b) {
            // The polyline or reference before it keeps its values: what
            // was lost is the next entity.
            const bool onceki = hasar_;
            sorun("SEQEND içinde grup " + std::to_string(j_[x].kod), j_[x].satir);
            hasar_ = onceki;
            kayip_varlik(i + 1, b);
        }
        return b;
    }

    std::optional<GrupIhlali> grup_denetimi(std::string_view tur, std::size_t a, std::size_t b) const {
        return grup_denetle(tur, std::span<const Jeton>(j_.data() + a, b - a), [](const Jeton& t) { return t.kod; },
                            [](const Jeton& t) { return t.deger; });
    }

    Kose kose_kur(std::size_t a, std::size_t b) {
        noktalari_denetle(a, b);
        Kose k;
        for (std::size_t x = a; x < b; ++x) {
            const Jeton& t = j_[x];
            switch (t.kod) {
                case 10: k.p.x = sayi(t); break;
                case 20: k.p.y = sayi(t); break;
                case 30: k.p.z = sayi(t); break;
                case 42: k.bulge = sayi(t); break;
                case 70: k.bayraklar = kisa(t); break;
                case 5: tutamac_denetle(t); break;
                default: break;
            }
        }
        return k;
    }

    void tutamac_denetle(const Jeton& t) {
        std::string_view s = t.deger;
        bool iyi = !s.empty() && s.size() <= 16 &&
                   std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (!iyi) {
            // A handle shapes nothing: the file is mended, the entity keeps
            // all its values.
            const bool onceki = hasar_;
            sorun("geçersiz tutamaç '" + std::string(s.substr(0, 20)) + "'", t.satir);
            hasar_ = onceki;
        }
    }

    // ---------------------------------------------------------------- entities

    void varlik_kur(Varlik& v, std::string_view tur, std::size_t a, std::size_t b) {
        noktalari_denetle(a, b);
        v.tur = std::string(tur);
        v.gruplar.reserve(b - a);
        for (std::size_t x = a; x < b; ++x) {
            const Jeton& t = j_[x];
            bool yazi = kod_tipi(t.kod) == Tip::metin && t.kod != 5 && t.kod != 105 && t.kod != 0;
            bool ascii = true;
            if (yazi)
                for (char c : t.deger)
                    if (static_cast<unsigned char>(c) >= 0x80 || c == '\\') { ascii = false; break; }
            v.gruplar.push_back({t.kod, yazi && !ascii ? metin(t) : ham(t)});
        }
        degerleri_al(v, a, b);
    }

    void degerleri_al(Varlik& v, std::size_t a, std::size_t b) {
        const std::string& tur = v.tur;
        const bool lw = tur == "LWPOLYLINE";
        const bool text = tur == "TEXT" || tur == "ATTRIB" || tur == "ATTDEF";
        const bool mtext = tur == "MTEXT";
        const bool spline = tur == "SPLINE";
        const bool insert = tur == "INSERT";
        const bool ellipse = tur == "ELLIPSE";
        const bool poly = tur == "POLYLINE";
        if (tur == "HATCH") {
            hatch_al(v, a, b);
            return;
        }
        if (lw) {
            // Room for the vertices at once: a list grown one by one
            // allocates and moves itself for every power of two.
            std::size_t koseler = 0;
            for (std::size_t x = a; x < b; ++x) koseler += j_[x].kod == 10;
            v.lw_koseler.reserve(koseler);
        }
        std::string mtext_bas;
        bool embedded = false;
        for (std::size_t x = a; x < b; ++x) {
            const Jeton& t = j_[x];
            int c = t.kod;
            if (c == 101) embedded = true;  // embedded MTEXT of an attribute: not ours
            if (embedded) continue;
            switch (c) {
                case 5: tutamac_denetle(t); v.tutamac = std::string(t.deger); continue;
                case 8: v.katman = metin(t); continue;
                case 39: v.kalinlik = sayi(t); continue;
                case 62: v.renk = kisa(t); continue;
                case 67: v.kagit_alani = kisa(t) == 1; continue;
                case 210: v.ekstruzyon.x = sayi(t); v.ekstruzyon_var = true; continue;
                case 220: v.ekstruzyon.y = sayi(t); v.ekstruzyon_var = true; continue;
                case 230: v.ekstruzyon.z = sayi(t); v.ekstruzyon_var = true; continue;
                default: break;
            }
            if (lw) {
                switch (c) {
                    case 10: v.lw_koseler.push_back({}); v.lw_koseler.back().x = sayi(t); break;
                    case 20: if (!v.lw_koseler.empty()) v.lw_koseler.back().y = sayi(t); break;
                    case 40: if (!v.lw_koseler.empty()) v.lw_koseler.back().bas_genislik = sayi_sekilsiz(t); break;
                    case 41: if (!v.lw_koseler.empty()) v.lw_koseler.back().son_genislik = sayi_sekilsiz(t); break;
                    case 42: if (!v.lw_koseler.empty()) v.lw_koseler.back().bulge = sayi(t); break;
                    case 70: v.bayraklar = kisa(t); v.kapali = v.bayraklar & 1; break;
                    case 38: v.yukseklik = sayi_sekilsiz(t); break;
                    case 43: v.sabit_genislik = sayi_sekilsiz(t); break;
                    default: break;
                }
                continue;
            }
            if (spline) {
                SplineVerisi& s = v.spline;
                switch (c) {
                    case 70: s.bayraklar = kisa(t); v.bayraklar = s.bayraklar; v.kapali = s.bayraklar & 1; break;
                    case 71: s.derece = kisa(t); break;
                    case 40: s.dugumler.push_back(sayi(t)); break;
                    case 41: s.agirliklar.push_back(sayi(t)); break;
                    case 10: s.kontrol.push_back({sayi(t), 0, 0}); break;
                    case 20: if (!s.kontrol.empty()) s.kontrol.back().y = sayi(t); break;
                    case 30: if (!s.kontrol.empty()) s.kontrol.back().z = sayi(t); break;
                    case 11: s.uydurma.push_back({sayi(t), 0, 0}); break;
                    case 21: if (!s.uydurma.empty()) s.uydurma.back().y = sayi(t); break;
                    case 31: if (!s.uydurma.empty()) s.uydurma.back().z = sayi(t); break;
                    case 12: s.bas_teget = Vec3{sayi(t), 0, 0}; break;
                    case 22: if (s.bas_teget) s.bas_teget->y = sayi(t); break;
                    case 32: if (s.bas_teget) s.bas_teget->z = sayi(t); break;
                    case 13: s.son_teget = Vec3{sayi(t), 0, 0}; break;
                    case 23: if (s.son_teget) s.son_teget->y = sayi(t); break;
                    case 33: if (s.son_teget) s.son_teget->z = sayi(t); break;
                    default: break;
                }
                continue;
            }
            switch (c) {
                case 10: v.p1.x = sayi(t); break;
                case 20: v.p1.y = sayi(t); break;
                case 30: v.p1.z = sayi(t); break;
                case 11: v.p2.x = sayi(t); v.p2_var = true; break;
                case 21: v.p2.y = sayi(t); break;
                case 31: v.p2.z = sayi(t); break;
                case 12: v.p3.x = sayi(t); break;
                case 22: v.p3.y = sayi(t); break;
                case 32: v.p3.z = sayi(t); break;
                case 13: v.p4.x = sayi(t); v.p4_var = true; break;
                case 23: v.p4.y = sayi(t); break;
                case 33: v.p4.z = sayi(t); break;
                case 14: v.lw_koseler.push_back({}); v.lw_koseler.back().x = sayi(t); break;  // IMAGE clip
                case 24: if (!v.lw_koseler.empty()) v.lw_koseler.back().y = sayi(t); break;
                case 40:
                    if (tur == "CIRCLE" || tur == "ARC") v.yaricap = sayi(t);
                    else if (ellipse) v.oran = sayi(t);
                    else if (text || mtext) v.metin_yuksekligi = sayi(t);
                    break;
                case 41:
                    if (ellipse) v.bas_param = sayi(t);
                    else if (insert) v.olcek.x = sayi(t);
                    else if (text || mtext) v.genislik_carpani = sayi(t);
                    break;
                case 42:
                    if (ellipse) v.son_param = sayi(t);
                    else if (insert) v.olcek.y = sayi(t);
                    break;
                case 43: if (insert) v.olcek.z = sayi(t); break;
                case 44:
                    if (insert) v.sutun_araligi = sayi(t);
                    else if (mtext) v.satir_araligi_carpani = sayi(t);
                    break;
                case 45: if (insert) v.satir_araligi = sayi(t); break;
                case 50:
                    if (tur == "ARC") v.bas_aci = sayi(t);
                    else if (insert || text || mtext) v.donme = sayi(t);
                    break;
                case 51:
                    if (tur == "ARC") v.son_aci = sayi(t);
                    else if (text) v.egiklik = sayi(t);
                    break;
                case 66: if (insert && kisa(t) != 0) v.bayraklar |= 0x10000; break;
                case 70:
                    if (insert) v.sutun_sayisi = kisa(t);
                    else if (poly) { v.bayraklar = kisa(t); v.kapali = v.bayraklar & 1; }
                    break;
                case 71:
                    if (insert) v.satir_sayisi = kisa(t);
                    else if (text) v.uretim_bayraklari = kisa(t);
                    else if (mtext) v.baglanti = kisa(t);
                    break;
                case 72: if (text) v.yatay_hiza = kisa(t); break;
                case 73: if (tur == "TEXT") v.dikey_hiza = kisa(t); break;
                case 74: if (tur != "TEXT" && text) v.dikey_hiza = kisa(t); break;
                case 1:
                    if (text) v.metin = metin(t);
                    else if (mtext) v.metin = mtext_bas + metin(t);
                    break;
                case 2:
                    if (insert || tur == "DIMENSION") v.ad = metin(t);
                    break;
                case 3:
                    if (mtext) mtext_bas += metin(t);
                    break;
                case 7: if (text || mtext) v.stil = metin(t); break;
                default: break;
            }
        }
        if (mtext && v.metin.empty() && !mtext_bas.empty()) v.metin = mtext_bas;
        if (poly) v.yukseklik = v.p1.z;
        if (insert) {
            if (v.sutun_sayisi < 1) v.sutun_sayisi = 1;
            if (v.satir_sayisi < 1) v.satir_sayisi = 1;
        }
    }

    void hatch_al(Varlik& v, std::size_t a, std::size_t b) {
        std::size_t x = a;
        auto t = [&]() -> const Jeton& { return j_[x]; };
        // Common groups and the elevation point come before the boundary count.
        for (; x < b && t().kod != 91; ++x) {
            switch (t().kod) {
                case 5: tutamac_denetle(t()); v.tutamac = std::string(t().deger); break;
                case 8: v.katman = metin(t()); break;
                case 62: v.renk = kisa(t()); break;
                case 67: v.kagit_alani = kisa(t()) == 1; break;
                case 30: v.yukseklik = sayi(t()); break;
                case 2: v.ad = metin(t()); break;
                case 210: v.ekstruzyon.x = sayi(t()); v.ekstruzyon_var = true; break;
                case 220: v.ekstruzyon.y = sayi(t()); break;
                case 230: v.ekstruzyon.z = sayi(t()); break;
                default: break;
            }
        }
        if (x >= b) return;
        long long sinir_sayisi = tamsayi(t());
        ++x;
        auto al = [&](int kod) -> const Jeton* {
            if (x < b && j_[x].kod == kod) return &j_[x++];
            return nullptr;
        };
        auto sayi_al = [&](int kod, double vars = 0) {
            const Jeton* p = al(kod);
            return p ? sayi(*p) : vars;
        };
        for (long long s = 0; s < sinir_sayisi && x < b; ++s) {
            const Jeton* f = al(92);
            if (!f) break;
            HatchSiniri h;
            h.bayraklar = kisa(*f);
            h.polyline = h.bayraklar & 2;
            if (h.polyline) {
                bool bulge = sayi_al(72) != 0;
                h.kapali = sayi_al(73, 1) != 0;
                long long n = 0;
                if (const Jeton* p = al(93)) n = tamsayi(*p);
                for (long long k = 0; k < n && x < b; ++k) {
                    LwKose lk;
                    const Jeton* px = al(10);
                    if (!px) break;
                    lk.x = sayi(*px);
                    lk.y = sayi_al(20);
                    if (bulge) lk.bulge = sayi_al(42);
                    h.koseler.push_back(lk);
                }
            } else {
                long long n = 0;
                if (const Jeton* p = al(93)) n = tamsayi(*p);
                for (long long k = 0; k < n && x < b; ++k) {
                    const Jeton* tp = al(72);
                    if (!tp) break;
                    HatchKenari e;
                    int et = kisa(*tp);
                    if (et == 1) {
                        e.tur = HatchKenari::Tur::cizgi;
                        e.a.x = sayi_al(10); e.a.y = sayi_al(20);
                        e.b.x = sayi_al(11); e.b.y = sayi_al(21);
                    } else if (et == 2) {
                        e.tur = HatchKenari::Tur::yay;
                        e.a.x = sayi_al(10); e.a.y = sayi_al(20);
                        e.yaricap = sayi_al(40);
                        e.bas_aci = sayi_al(50); e.son_aci = sayi_al(51);
                        e.saat_tersi = sayi_al(73, 1) != 0;
                    } else if (et == 3) {
                        e.tur = HatchKenari::Tur::elips;
                        e.a.x = sayi_al(10); e.a.y = sayi_al(20);
                        e.b.x = sayi_al(11); e.b.y = sayi_al(21);
                        e.yaricap = sayi_al(40);
                        e.bas_aci = sayi_al(50); e.son_aci = sayi_al(51);
                        e.saat_tersi = sayi_al(73, 1) != 0;
                    } else if (et == 4) {
                        e.tur = HatchKenari::Tur::spline;
                        SplineVerisi& sp = e.spline;
                        sp.derece = static_cast<int>(sayi_al(94, 3));
                        bool rasyonel = sayi_al(73) != 0;
                        sayi_al(74);
                        long long nd = 0, nk = 0;
                        if (const Jeton* p = al(95)) nd = tamsayi(*p);
                        if (const Jeton* p = al(96)) nk = tamsayi(*p);
                        for (long long q = 0; q < nd && x < b; ++q) {
                            const Jeton* p = al(40);
                            if (!p) break;
                            sp.dugumler.push_back(sayi(*p));
                        }
                        for (long long q = 0; q < nk && x < b; ++q) {
                            const Jeton* p = al(10);
                            if (!p) break;
                            Vec3 c{sayi(*p), sayi_al(20), 0};
                            sp.kontrol.push_back(c);
                            if (rasyonel || (x < b && j_[x].kod == 42)) sp.agirliklar.push_back(sayi_al(42, 1));
                        }
                        if (const Jeton* p = al(97)) {
                            long long nf = tamsayi(*p);
                            for (long long q = 0; q < nf && x < b; ++q) {
                                const Jeton* fp = al(11);
                                if (!fp) break;
                                sp.uydurma.push_back({sayi(*fp), sayi_al(21), 0});
                            }
                        }
                        if (al(12)) { sp.bas_teget = Vec3{sayi(j_[x - 1]), sayi_al(22), 0}; }
                        if (al(13)) { sp.son_teget = Vec3{sayi(j_[x - 1]), sayi_al(23), 0}; }
                    } else {
                        sorun("HATCH kenar türü bilinmiyor", tp->satir);
                        break;
                    }
                    h.kenarlar.push_back(std::move(e));
                }
            }
            // Source boundary objects.
            if (const Jeton* p = al(97)) {
                long long n = tamsayi(*p);
                for (long long k = 0; k < n && x < b && j_[x].kod == 330; ++k) ++x;
            }
            v.sinirlar.push_back(std::move(h));
        }
        for (; x < b; ++x) {
            switch (t().kod) {
                case 210: v.ekstruzyon.x = sayi(t()); v.ekstruzyon_var = true; break;
                case 220: v.ekstruzyon.y = sayi(t()); break;
                case 230: v.ekstruzyon.z = sayi(t()); break;
                default: break;
            }
        }
    }
};

}  // namespace

Belge oku_bellekten(std::string_view veri) {
    return Okuyucu(veri, false).calis().belge;
}

OkumaSonucu kurtararak_oku_bellekten(std::string_view veri) {
    return Okuyucu(veri, true).calis();
}

Belge oku(const std::filesystem::path& yol) {
    std::string veri = dosya_oku(yol, AZAMI_DOSYA);
    return oku_bellekten(veri);
}

OkumaSonucu kurtararak_oku(const std::filesystem::path& yol) {
    std::string veri = dosya_oku(yol, AZAMI_DOSYA);
    return kurtararak_oku_bellekten(veri);
}

}  // namespace velmorak::dxf
