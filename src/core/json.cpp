// The project's one JSON writer and reader. nlohmann holds the values; the
// text form is ours, because the files need Python-json's exact layout and
// NaN/Infinity tokens, which nlohmann neither writes nor reads.
#include "core/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "core/errors.h"
#include "core/numbers.h"
#include "core/iptal.h"
#include "core/paralel_dongu.h"
#include "core/text.h"

namespace velmorak {

namespace {

constexpr int AZAMI_DERINLIK = 512;

const char ONALTILIK[] = "0123456789abcdef";

void u_kacis(std::string& cikti, unsigned kod) {
    cikti += "\\u";
    cikti.push_back(ONALTILIK[(kod >> 12) & 0xF]);
    cikti.push_back(ONALTILIK[(kod >> 8) & 0xF]);
    cikti.push_back(ONALTILIK[(kod >> 4) & 0xF]);
    cikti.push_back(ONALTILIK[kod & 0xF]);
}

void metin_yaz(std::string& cikti, const std::string& s, bool ascii) {
    if (!utf8_gecerli(s)) throw DegerHatasi("JSON'a yazılacak metin geçerli UTF-8 değil");
    cikti.push_back('"');
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        switch (c) {
            case '"': cikti += "\\\""; ++i; continue;
            case '\\': cikti += "\\\\"; ++i; continue;
            case '\n': cikti += "\\n"; ++i; continue;
            case '\r': cikti += "\\r"; ++i; continue;
            case '\t': cikti += "\\t"; ++i; continue;
            case '\b': cikti += "\\b"; ++i; continue;
            case '\f': cikti += "\\f"; ++i; continue;
            default: break;
        }
        if (c < 0x20 || (ascii && c == 0x7F)) {
            u_kacis(cikti, c);
            ++i;
            continue;
        }
        if (c < 0x80 || !ascii) {
            cikti.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        // A valid multi-byte sequence (checked above).
        std::size_t uzunluk = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        unsigned kod = c & (uzunluk == 2 ? 0x1F : uzunluk == 3 ? 0x0F : 0x07);
        for (std::size_t k = 1; k < uzunluk; ++k) kod = (kod << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        if (kod >= 0x10000) {
            kod -= 0x10000;
            u_kacis(cikti, 0xD800 + (kod >> 10));
            u_kacis(cikti, 0xDC00 + (kod & 0x3FF));
        } else {
            u_kacis(cikti, kod);
        }
        i += uzunluk;
    }
    cikti.push_back('"');
}

struct Yazici {
    const JsonYazim& y;
    std::string oge_ayraci;
    std::string cikti;
    const JsonYerine* yerine = nullptr;

    void satir(int seviye) {
        cikti.push_back('\n');
        cikti.append(static_cast<std::size_t>(y.girinti) * static_cast<std::size_t>(seviye), ' ');
    }

    template <class I>
    void tam_ekle(I v) {
        char t[24];
        cikti.append(t, std::to_chars(t, t + sizeof t, v).ptr);
    }

    void yaz(const Json& j, int seviye) {
        switch (j.type()) {
            case Json::value_t::null:
                if (yerine && yerine->yaz(j, cikti)) return;
                cikti += "null";
                return;
            case Json::value_t::boolean: cikti += j.get<bool>() ? "true" : "false"; return;
            case Json::value_t::number_integer: tam_ekle(j.get<std::int64_t>()); return;
            case Json::value_t::number_unsigned: tam_ekle(j.get<std::uint64_t>()); return;
            case Json::value_t::number_float: kisa_sayi_ekle(cikti, sifir_normalle(j.get<double>())); return;
            case Json::value_t::string: metin_yaz(cikti, j.get_ref<const std::string&>(), y.ascii); return;
            case Json::value_t::array: dizi_yaz(j, seviye); return;
            case Json::value_t::object: nesne_yaz(j, seviye); return;
            default: throw DegerHatasi("JSON'a yazılamayan değer türü");
        }
    }

    void dizi_yaz(const Json& j, int seviye) {
        if (j.empty()) {
            cikti += "[]";
            return;
        }
        cikti.push_back('[');
        bool ilk = true;
        for (const auto& e : j) {
            if (!ilk) cikti += oge_ayraci;
            ilk = false;
            if (y.girinti >= 0) satir(seviye + 1);
            yaz(e, seviye + 1);
        }
        if (y.girinti >= 0) satir(seviye);
        cikti.push_back(']');
    }

    void nesne_yaz(const Json& j, int seviye) {
        if (j.empty()) {
            cikti += "{}";
            return;
        }
        std::vector<const std::pair<const std::string, Json>*> ogeler;
        ogeler.reserve(j.size());
        for (const auto& kv : j.get_ref<const Json::object_t&>()) ogeler.push_back(&kv);
        // Byte order of UTF-8 is code-point order.
        if (y.sirala)
            std::stable_sort(ogeler.begin(), ogeler.end(),
                             [](auto* a, auto* b) { return a->first < b->first; });
        cikti.push_back('{');
        bool ilk = true;
        for (auto* kv : ogeler) {
            if (!ilk) cikti += oge_ayraci;
            ilk = false;
            if (y.girinti >= 0) satir(seviye + 1);
            metin_yaz(cikti, kv->first, y.ascii);
            cikti += y.anahtar_ayraci;
            yaz(kv->second, seviye + 1);
        }
        if (y.girinti >= 0) satir(seviye);
        cikti.push_back('}');
    }
};

}  // namespace

std::string json_yaz(const Json& deger, const JsonYazim& yazim, const JsonYerine* yerine) {
    Yazici w{yazim, yazim.oge_ayraci, {}, yerine};
    // With an indent the default item separator loses its trailing blank,
    // as the files written with an indent have it.
    if (yazim.girinti >= 0 && w.oge_ayraci == ", ") w.oge_ayraci = ",";
    w.yaz(deger, 0);
    return std::move(w.cikti);
}

Anahtarli::Anahtarli(Json& nesne) : m_(nesne.get_ref<Json::object_t&>()) {
    // ordered_map is a vector of pairs underneath: append and index it directly.
    dizin_.reserve(m_.size());
    for (std::size_t i = 0; i < m_.size(); ++i) dizin_.emplace(m_[i].first, i);
}

void Anahtarli::koy(std::string anahtar, Json deger) {
    auto [yer, yeni] = dizin_.try_emplace(anahtar, m_.size());
    if (!yeni) {
        m_[yer->second].second = std::move(deger);
        return;
    }
    // The members are pairs with a const key, which the vector copies, value
    // and all, when it grows (their move may throw): an object grows here
    // by moving its values, or each new key copied every list before it.
    if (m_.size() == m_.capacity()) {
        Json::object_t::Container buyuk;
        buyuk.reserve(std::max<std::size_t>(4, 2 * m_.size()));
        for (auto& [k, v] : m_) buyuk.emplace_back(k, std::move(v));
        m_.swap(buyuk);
    }
    m_.emplace_back(std::move(anahtar), std::move(deger));
}

namespace {

// The binary subtype of a list read as pairs: no text makes a binary value,
// so none other can be taken for one.
constexpr std::uint64_t CIFT_ALT_TURU = 0x5859;

class Okuyucu {
public:
    explicit Okuyucu(std::string_view m, const JsonOkuma* okuma = nullptr)
        : m_(m), okuma_(okuma), izle_(okuma && okuma->cift_listesi_yeri) {}

    Json belge() {
        if (!(okuma_ && okuma_->utf8_denetlendi) && !utf8_gecerli(m_)) hata("metin geçerli UTF-8 değil", 0);
        if (m_.substr(0, 3) == "\xEF\xBB\xBF") hata("beklenmeyen UTF-8 BOM", 0);
        bosluk_gec();
        Json j = deger(0);
        bosluk_gec();
        if (i_ != m_.size()) hata("değerden sonra fazladan veri", i_);
        return j;
    }

private:
    std::string_view m_;
    const JsonOkuma* okuma_;
    const bool izle_;  // the place of each value is followed (yol_)
    std::size_t i_ = 0;
    std::vector<Json> yigin_;
    std::vector<JsonAdim> yol_;
    bool kapanis_arandi_ = false;
    std::size_t kapanis_bas_ = 0, kapanis_ = 0;  // the last search: from, found

    [[noreturn]] void hata(const std::string& neden, std::size_t konum) const {
        std::size_t satir = 1, sutun = 1;
        for (std::size_t k = 0; k < konum && k < m_.size(); ++k) {
            if (m_[k] == '\n') {
                ++satir;
                sutun = 1;
            } else if ((static_cast<unsigned char>(m_[k]) & 0xC0) != 0x80) {
                ++sutun;
            }
        }
        throw DegerHatasi("JSON okunamadı: " + neden + " (satır " + std::to_string(satir) + ", sütun " +
                          std::to_string(sutun) + ")");
    }

    void bosluk_gec() {
        while (i_ < m_.size() && (m_[i_] == ' ' || m_[i_] == '\t' || m_[i_] == '\n' || m_[i_] == '\r')) ++i_;
    }

    bool kelime(std::string_view k) {
        if (m_.substr(i_, k.size()) == k) {
            i_ += k.size();
            return true;
        }
        return false;
    }

    Json deger(int derinlik) {
        if (i_ >= m_.size()) hata("değer bekleniyordu, metin bitti", i_);
        char c = m_[i_];
        switch (c) {
            case '{': return nesne(derinlik + 1);
            case '[':
                if (izle_ && derinlik + 2 <= AZAMI_DERINLIK && okuma_->cift_listesi_yeri(yol_)) {
                    Json j;
                    if (cift_listesi(j)) return j;
                }
                return dizi(derinlik + 1);
            case '"': return Json(metin());
            case 'n': if (kelime("null")) return Json(nullptr); break;
            case 't': if (kelime("true")) return Json(true); break;
            case 'f': if (kelime("false")) return Json(false); break;
            case 'N': if (kelime("NaN")) return Json(std::numeric_limits<double>::quiet_NaN()); break;
            case 'I': if (kelime("Infinity")) return Json(std::numeric_limits<double>::infinity()); break;
            case '-':
                if (kelime("-Infinity")) return Json(-std::numeric_limits<double>::infinity());
                return sayi();
            default:
                if (c >= '0' && c <= '9') return sayi();
                break;
        }
        hata("beklenmeyen karakter", i_);
    }

    void derinlik_denetle(int derinlik) {
        if (derinlik > AZAMI_DERINLIK)
            hata("iç içe yapı çok derin (en çok " + std::to_string(AZAMI_DERINLIK) + ")", i_);
    }

    Json nesne(int derinlik) {
        derinlik_denetle(derinlik);
        std::size_t bas = i_;
        ++i_;
        Json j = Json::object();
        Anahtarli ekleyici(j);
        bosluk_gec();
        if (i_ < m_.size() && m_[i_] == '}') {
            ++i_;
            return j;
        }
        for (;;) {
            bosluk_gec();
            if (i_ >= m_.size()) hata("kapanmamış nesne", bas);
            if (m_[i_] != '"') hata("tırnak içinde anahtar bekleniyordu", i_);
            std::string anahtar = metin();
            bosluk_gec();
            if (i_ >= m_.size() || m_[i_] != ':') hata("':' bekleniyordu", i_);
            ++i_;
            bosluk_gec();
            // A repeated key keeps its first place and takes the last value.
            if (izle_) yol_.push_back({anahtar});
            Json d = deger(derinlik);
            if (izle_) yol_.pop_back();
            ekleyici.koy(std::move(anahtar), std::move(d));
            bosluk_gec();
            if (i_ >= m_.size()) hata("kapanmamış nesne", bas);
            if (m_[i_] == ',') {
                ++i_;
                continue;
            }
            if (m_[i_] == '}') {
                ++i_;
                return j;
            }
            hata("',' ya da '}' bekleniyordu", i_);
        }
    }

    Json dizi(int derinlik) {
        derinlik_denetle(derinlik);
        std::size_t bas = i_;
        ++i_;
        bosluk_gec();
        if (i_ < m_.size() && m_[i_] == ']') {
            ++i_;
            return Json::array();
        }
        // The elements wait on one stack shared by every array being read,
        // and each array is made at its size once it closes: growing it
        // element by element made a list of points cost three allocations
        // a point.
        const std::size_t ilk = yigin_.size();
        for (;;) {
            bosluk_gec();
            if (izle_) yol_.push_back({{}, yigin_.size() - ilk, true});
            Json e = deger(derinlik);
            if (izle_) yol_.pop_back();
            yigin_.push_back(std::move(e));
            bosluk_gec();
            if (i_ >= m_.size()) hata("kapanmamış dizi", bas);
            if (m_[i_] == ',') {
                ++i_;
                continue;
            }
            if (m_[i_] == ']') {
                ++i_;
                Json j(Json::value_t::array);
                auto& a = j.get_ref<Json::array_t&>();
                a.reserve(yigin_.size() - ilk);
                for (std::size_t k = ilk; k < yigin_.size(); ++k) a.push_back(std::move(yigin_[k]));
                yigin_.resize(ilk);
                return j;
            }
            hata("',' ya da ']' bekleniyordu", i_);
        }
    }

    // A real as the grammar below reads one (a fraction or an exponent), to
    // the value sayi() gives it; false for anything else, a whole number and
    // a value past a double's range among them.
    bool gercek(std::size_t& i, double& v) const {
        const std::size_t bas = i, n = m_.size();
        // The digits as a whole number while they fit (19 digits) and how
        // many of them stand after the point.
        std::uint64_t tam = 0;
        int basamak = 0, kesir_basamagi = 0;
        const auto rakamlar = [&] {
            const std::size_t r = i;
            while (i < n && m_[i] >= '0' && m_[i] <= '9') {
                if (basamak < 19) tam = tam * 10 + static_cast<std::uint64_t>(m_[i] - '0');
                ++basamak;
                ++i;
            }
            return i > r;
        };
        const bool eksi = i < n && m_[i] == '-';
        if (eksi) ++i;
        if (i < n && m_[i] == '0') ++i;
        else if (!(i < n && m_[i] >= '1' && m_[i] <= '9') || !rakamlar()) return false;
        bool kesirli = false, us = false;
        if (i < n && m_[i] == '.') {
            ++i;
            const int onceki = basamak;
            if (!rakamlar()) return false;
            kesir_basamagi = basamak - onceki;
            kesirli = true;
        }
        if (i < n && (m_[i] == 'e' || m_[i] == 'E')) {
            ++i;
            if (i < n && (m_[i] == '+' || m_[i] == '-')) ++i;
            if (!rakamlar()) return false;
            kesirli = us = true;
        }
        if (!kesirli) return false;
        // Digits worth at most 2^53 over a power of ten a double holds
        // exactly: one correctly rounded division of two exact values is
        // the double nearest the text, which is what from_chars reads.
        if (!us && basamak <= 19 && tam <= (std::uint64_t{1} << 53) && kesir_basamagi <= 22) {
            const double d = static_cast<double>(tam) / ON_UN_KUVVETLERI[kesir_basamagi];
            v = eksi ? -d : d;
            return true;
        }
        const auto [p, e] = std::from_chars(m_.data() + bas, m_.data() + i, v);
        return e == std::errc() && p == m_.data() + i;
    }

    void bosluk_gec(std::size_t& i) const {
        while (i < m_.size() && (m_[i] == ' ' || m_[i] == '\t' || m_[i] == '\n' || m_[i] == '\r')) ++i;
    }

    bool karakter(std::size_t& i, char c) const {
        if (i < m_.size() && m_[i] == c) {
            ++i;
            return true;
        }
        return false;
    }

    // One pair "[x, y]" of reals at i.
    bool cift(std::size_t& i, double* xy) const {
        if (!karakter(i, '[')) return false;
        bosluk_gec(i);
        if (!gercek(i, xy[0])) return false;
        bosluk_gec(i);
        if (!karakter(i, ',')) return false;
        bosluk_gec(i);
        if (!gercek(i, xy[1])) return false;
        bosluk_gec(i);
        return karakter(i, ']');
    }

    // A list of [x, y] pairs of reals at i_ (its '['), read straight into
    // one binary value: false, i_ unchanged, for anything else, which the
    // generic reader then reads to its value or its error.
    bool cift_listesi(Json& sonuc) {
        std::size_t i = i_ + 1;
        std::vector<std::uint8_t> veri;
        bosluk_gec(i);
        bool yan_yana_denendi = false;
        for (std::size_t k = 0;; ++k) {
            // Past its first pairs a long list is read in pieces side by
            // side; where that road cannot tell the list's end, in order.
            if (k == SIRADA_OKUNAN && !yan_yana_denendi) {
                yan_yana_denendi = true;
                if (kalan_yan_yana(i, veri)) break;
            }
            double xy[2];
            if (!cift(i, xy)) return false;
            const std::size_t boy = veri.size();
            veri.resize(boy + sizeof xy);
            std::memcpy(veri.data() + boy, xy, sizeof xy);
            bosluk_gec(i);
            if (karakter(i, ']')) break;
            if (!karakter(i, ',')) return false;
            bosluk_gec(i);
        }
        sonuc = Json::binary(std::move(veri), CIFT_ALT_TURU);
        i_ = i;
        return true;
    }

    static constexpr std::size_t SIRADA_OKUNAN = 65536;   // pairs
    static constexpr std::size_t PARCA_BAYTI = 1 << 20;   // text of one piece read side by side

    // The first "]]" at or after i (npos: none). Searches go forward only,
    // and one that finds what the last one found reads no text again: every
    // long list of a document together scans it once.
    std::size_t cift_kapanisi(std::size_t i) {
        if (!(kapanis_arandi_ && kapanis_bas_ <= i && (kapanis_ == std::string_view::npos || kapanis_ >= i))) {
            kapanis_arandi_ = true;
            kapanis_bas_ = i;
            kapanis_ = ilk_kapanis(i);
        }
        return kapanis_;
    }

    // The first "]]" at or after i, searched in windows that double, each
    // in pieces side by side: the text scanned is at most about twice the
    // way to it.
    std::size_t ilk_kapanis(std::size_t i) const {
        constexpr std::size_t PARCA = 1 << 20;
        const std::size_t n = m_.size();
        const auto ara = [&](std::size_t bas, std::size_t son) {
            const void* p = son - bas >= 2 ? ::memmem(m_.data() + bas, son - bas, "]]", 2) : nullptr;
            return p ? static_cast<std::size_t>(static_cast<const char*>(p) - m_.data()) : std::string_view::npos;
        };
        const iptal::Kapsam sessiz(iptal::Baglam{});  // a search as quiet as one memmem
        for (std::size_t bas = i, pencere = 4 * PARCA; bas < n; pencere *= 2) {
            const std::size_t son = std::min(n, bas + pencere);
            const std::size_t parca = (son - bas + PARCA - 1) / PARCA;
            std::vector<std::size_t> bulunan(parca, std::string_view::npos);
            // Each piece also takes the first byte of the next: a "]]" across
            // two pieces is found in the first.
            paralel_dongu::her_biri(
                parca,
                [&](std::size_t k) {
                    const std::size_t a = bas + k * PARCA;
                    bulunan[k] = ara(a, std::min(son, a + PARCA + 1));
                },
                (son - bas) / 8);
            for (const std::size_t b : bulunan)
                if (b != std::string_view::npos) return b;
            if (son == n) break;
            bas = son - 1;
        }
        return std::string_view::npos;
    }

    // The rest of a list of pairs from i (the '[' of a pair), taken to end
    // at the first "]]" after it and read there in pieces side by side,
    // each piece from a pair's '[' on (in such a list every '[' past the
    // first opens a pair). True with the pairs added to `veri` and i past
    // the list; false, nothing changed, when the text there is not a list
    // of pairs ending so (the caller reads on in order).
    bool kalan_yan_yana(std::size_t& i, std::vector<std::uint8_t>& veri) {
        const std::size_t kapanis = cift_kapanisi(i);
        if (kapanis == std::string_view::npos) return false;
        const std::size_t son = kapanis + 1;  // the list's own ']'
        std::vector<std::size_t> bas{i};
        for (std::size_t o = i + PARCA_BAYTI; o < son; o += PARCA_BAYTI) {
            if (o <= bas.back()) continue;
            const void* p = std::memchr(m_.data() + o, '[', son - o);
            if (!p) break;
            bas.push_back(static_cast<std::size_t>(static_cast<const char*>(p) - m_.data()));
        }
        bas.push_back(son);
        const std::size_t parca = bas.size() - 1;
        const std::size_t agirlik = (son - i) / 8;
        // Pairs of each piece: its '['s, if it holds pairs only.
        std::vector<std::size_t> sayi(parca + 1, 0);
        paralel_dongu::her_biri(
            parca,
            [&](std::size_t k) {
                sayi[k + 1] = static_cast<std::size_t>(std::count(m_.begin() + static_cast<std::ptrdiff_t>(bas[k]),
                                                                  m_.begin() + static_cast<std::ptrdiff_t>(bas[k + 1]), '['));
            },
            agirlik);
        for (std::size_t k = 0; k < parca; ++k) sayi[k + 1] += sayi[k];
        const std::size_t onceki = veri.size();
        paralel_dongu::yer_hazirla(veri, onceki + sayi[parca] * 2 * sizeof(double));
        veri.resize(onceki + sayi[parca] * 2 * sizeof(double));
        std::vector<char> tamam(parca, 0);
        paralel_dongu::her_biri(
            parca,
            [&](std::size_t k) {
                std::uint8_t* hedef = veri.data() + onceki + sayi[k] * 2 * sizeof(double);
                const std::size_t adet = sayi[k + 1] - sayi[k], bitis = bas[k + 1];
                const bool sonuncu = k + 1 == parca;
                std::size_t j = bas[k];
                for (std::size_t okunan = 0; okunan < adet;) {
                    double xy[2];
                    if (!cift(j, xy)) return;
                    std::memcpy(hedef + okunan * sizeof xy, xy, sizeof xy);
                    ++okunan;
                    bosluk_gec(j);
                    if (sonuncu && j == son) {
                        tamam[k] = okunan == adet;
                        return;
                    }
                    if (!karakter(j, ',')) return;
                    bosluk_gec(j);
                    if (j == bitis) {
                        tamam[k] = !sonuncu && okunan == adet;
                        return;
                    }
                }
            },
            agirlik);
        if (std::find(tamam.begin(), tamam.end(), 0) != tamam.end()) {
            veri.resize(onceki);
            return false;
        }
        i = son + 1;
        return true;
    }

    unsigned dort_onaltilik() {
        if (m_.size() - i_ < 4) hata("eksik \\u kaçışı", i_);
        unsigned kod = 0;
        for (int k = 0; k < 4; ++k) {
            char c = m_[i_ + k];
            unsigned d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else hata("geçersiz \\u kaçışı", i_);
            kod = kod * 16 + d;
        }
        i_ += 4;
        return kod;
    }

    static void utf8_ekle(std::string& s, unsigned kod) {
        if (kod < 0x80) {
            s.push_back(static_cast<char>(kod));
        } else if (kod < 0x800) {
            s.push_back(static_cast<char>(0xC0 | (kod >> 6)));
            s.push_back(static_cast<char>(0x80 | (kod & 0x3F)));
        } else if (kod < 0x10000) {
            s.push_back(static_cast<char>(0xE0 | (kod >> 12)));
            s.push_back(static_cast<char>(0x80 | ((kod >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (kod & 0x3F)));
        } else {
            s.push_back(static_cast<char>(0xF0 | (kod >> 18)));
            s.push_back(static_cast<char>(0x80 | ((kod >> 12) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | ((kod >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (kod & 0x3F)));
        }
    }

    std::string metin() {
        std::size_t bas = i_;
        ++i_;
        std::string s;
        for (;;) {
            if (i_ >= m_.size()) hata("kapanmamış metin", bas);
            unsigned char c = static_cast<unsigned char>(m_[i_]);
            if (c == '"') {
                ++i_;
                return s;
            }
            if (c < 0x20) hata("metin içinde denetim karakteri", i_);
            if (c != '\\') {
                s.push_back(static_cast<char>(c));
                ++i_;
                continue;
            }
            std::size_t kacis = i_;
            ++i_;
            if (i_ >= m_.size()) hata("kapanmamış metin", bas);
            char k = m_[i_++];
            switch (k) {
                case '"': s.push_back('"'); break;
                case '\\': s.push_back('\\'); break;
                case '/': s.push_back('/'); break;
                case 'b': s.push_back('\b'); break;
                case 'f': s.push_back('\f'); break;
                case 'n': s.push_back('\n'); break;
                case 'r': s.push_back('\r'); break;
                case 't': s.push_back('\t'); break;
                case 'u': {
                    unsigned kod = dort_onaltilik();
                    if (kod >= 0xD800 && kod <= 0xDBFF && m_.substr(i_, 2) == "\\u") {
                        std::size_t geri = i_;
                        i_ += 2;
                        unsigned alt = dort_onaltilik();
                        if (alt >= 0xDC00 && alt <= 0xDFFF) {
                            kod = 0x10000 + ((kod - 0xD800) << 10) + (alt - 0xDC00);
                        } else {
                            i_ = geri;
                        }
                    }
                    // UTF-8 text cannot hold a lone surrogate.
                    if (kod >= 0xD800 && kod <= 0xDFFF) hata("eşi olmayan vekil karakter (\\u kaçışı)", kacis);
                    utf8_ekle(s, kod);
                    break;
                }
                default: hata("geçersiz kaçış", kacis);
            }
        }
    }

    Json sayi() {
        std::size_t bas = i_;
        bool tam = true;
        if (m_[i_] == '-') ++i_;
        if (i_ < m_.size() && m_[i_] == '0') {
            ++i_;
        } else if (i_ < m_.size() && m_[i_] >= '1' && m_[i_] <= '9') {
            while (i_ < m_.size() && m_[i_] >= '0' && m_[i_] <= '9') ++i_;
        } else {
            hata("geçersiz sayı", bas);
        }
        if (i_ < m_.size() && m_[i_] == '.') {
            tam = false;
            ++i_;
            std::size_t r = i_;
            while (i_ < m_.size() && m_[i_] >= '0' && m_[i_] <= '9') ++i_;
            if (r == i_) hata("geçersiz sayı", bas);
        }
        if (i_ < m_.size() && (m_[i_] == 'e' || m_[i_] == 'E')) {
            tam = false;
            ++i_;
            if (i_ < m_.size() && (m_[i_] == '+' || m_[i_] == '-')) ++i_;
            std::size_t r = i_;
            while (i_ < m_.size() && m_[i_] >= '0' && m_[i_] <= '9') ++i_;
            if (r == i_) hata("geçersiz sayı", bas);
        }
        std::string_view metin = m_.substr(bas, i_ - bas);
        if (tam) {
            std::int64_t v = 0;
            auto [p, e] = std::from_chars(metin.data(), metin.data() + metin.size(), v);
            if (e == std::errc() && p == metin.data() + metin.size()) return Json(v);
            std::uint64_t u = 0;
            auto [p2, e2] = std::from_chars(metin.data(), metin.data() + metin.size(), u);
            if (e2 == std::errc() && p2 == metin.data() + metin.size()) return Json(u);
            // Whole numbers beyond 64 bits fall back to a real.
        }
        SayiOkuma s;
        s.nan_inf_izin = true;  // an exponent too large reads as infinity
        return Json(sayi_oku(metin, s));
    }
};

}  // namespace

Json json_oku(std::string_view metin) { return Okuyucu(metin).belge(); }

Json json_oku(std::string_view metin, const JsonOkuma& okuma) { return Okuyucu(metin, &okuma).belge(); }

std::optional<std::size_t> cift_sayisi(const Json& v) {
    if (!v.is_binary()) return std::nullopt;
    const Json::binary_t& b = v.get_binary();
    if (!b.has_subtype() || b.subtype() != CIFT_ALT_TURU) return std::nullopt;
    return b.size() / (2 * sizeof(double));
}

void ciftleri_kopyala(const Json& v, void* hedef) {
    if (!cift_sayisi(v)) return;
    const Json::binary_t& b = v.get_binary();
    if (!b.empty()) std::memcpy(hedef, b.data(), b.size());
}

JsonYeri::JsonYeri() : kok_(nullptr), kendi_(std::make_shared<Json>(Json::object())) {}

JsonYeri::JsonYeri(Json* kok, std::vector<std::string> yol) : kok_(kok), yol_(std::move(yol)) {
    if (!kok_) kendi_ = std::make_shared<Json>(Json::object());
}

Json& JsonYeri::operator*() const {
    Json* j = kok_ ? kok_ : kendi_.get();
    if (!j->is_object()) *j = Json::object();
    for (const std::string& k : yol_) {
        j = &(*j)[k];
        if (!j->is_object()) *j = Json::object();
    }
    return *j;
}

JsonYeri JsonYeri::alt(const std::string& anahtar) const {
    JsonYeri a = *this;
    a.yol_.push_back(anahtar);
    return a;
}

bool truthy(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return false;
        case Json::value_t::boolean: return j.get<bool>();
        case Json::value_t::number_integer: return j.get<std::int64_t>() != 0;
        case Json::value_t::number_unsigned: return j.get<std::uint64_t>() != 0;
        case Json::value_t::number_float: return j.get<double>() != 0.0;  // NaN is true
        case Json::value_t::string: return !j.get_ref<const std::string&>().empty();
        case Json::value_t::array:
        case Json::value_t::object:
        case Json::value_t::binary: return !j.empty();
        default: return false;
    }
}

std::optional<double> as_number(const Json& j) {
    switch (j.type()) {
        case Json::value_t::number_integer: return static_cast<double>(j.get<std::int64_t>());
        case Json::value_t::number_unsigned: return static_cast<double>(j.get<std::uint64_t>());
        case Json::value_t::number_float: return j.get<double>();
        case Json::value_t::string: return sayi_oku_opt(j.get_ref<const std::string&>());
        default: return std::nullopt;
    }
}

const Json& gerekli_alan(const Json& d, const char* anahtar, const char* nerede) {
    if (!d.is_object() || !d.contains(anahtar))
        throw AnahtarHatasi(std::string(nerede) + " \"" + anahtar + "\" anahtarı eksik");
    return d[anahtar];
}

Json alt_ayar(const Json& kayitli, const Json& varsayilan) {
    if (!varsayilan.is_object()) throw DegerHatasi("Varsayılan ayarlar bir sözlük olmalı");
    Json sonuc = varsayilan;
    if (!truthy(kayitli)) return sonuc;
    if (!kayitli.is_object()) throw DegerHatasi("Kayıtlı ayar bölümü bir sözlük değil");
    Anahtarli ekleyici(sonuc);
    for (const auto& [anahtar, deger] : kayitli.get_ref<const Json::object_t&>()) ekleyici.koy(anahtar, deger);
    return sonuc;
}

}  // namespace velmorak
