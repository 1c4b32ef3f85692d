// The project's one JSON writer and reader. nlohmann holds the values; the
// text form is ours, because the files need Python-json's exact layout and
// NaN/Infinity tokens, which nlohmann neither writes nor reads.
#include "core/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "core/errors.h"
#include "core/numbers.h"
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
    if (yeni)
        m_.emplace_back(std::move(anahtar), std::move(deger));
    else
        m_[yer->second].second = std::move(deger);
}

namespace {

class Okuyucu {
public:
    explicit Okuyucu(std::string_view m) : m_(m) {}

    Json belge() {
        if (!utf8_gecerli(m_)) hata("metin geçerli UTF-8 değil", 0);
        if (m_.substr(0, 3) == "\xEF\xBB\xBF") hata("beklenmeyen UTF-8 BOM", 0);
        bosluk_gec();
        Json j = deger(0);
        bosluk_gec();
        if (i_ != m_.size()) hata("değerden sonra fazladan veri", i_);
        return j;
    }

private:
    std::string_view m_;
    std::size_t i_ = 0;
    std::vector<Json> yigin_;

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
            case '[': return dizi(derinlik + 1);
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
            ekleyici.koy(std::move(anahtar), deger(derinlik));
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
            Json e = deger(derinlik);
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
