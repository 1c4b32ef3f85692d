// The document: header lookups with defaults and case-insensitive tables.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/iptal.h"
#include "core/paralel_dongu.h"
#include "dxf/dxf.h"
#include "dxf/ic.h"

namespace velmorak::dxf {

namespace {

// Only ASCII letters are folded, and the bytes of any other letter pass unchanged, so "ş" and "Ş"
// remain different keys. Index building and lookup must both go through this function or names
// stop matching.
std::string buyuk_ascii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

// The result is a view into the argument's storage and must not outlive it. Text of only spaces
// and tabs gives an empty view.
std::string_view kirp(std::string_view s) {
    std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// The index holds positions, not pointers, so it survives a reallocation of the vector, but not a
// reordering or renaming, after which dizinleri_kur must run again. The returned pointer itself
// dies when the vector reallocates.
template <class T>
const T* bul(const std::map<std::string, std::size_t, std::less<>>& dizin, const std::vector<T>& v,
             std::string_view ad) {
    auto it = dizin.find(buyuk_ascii(ad));
    if (it == dizin.end() || it->second >= v.size()) return nullptr;
    return &v[it->second];
}

}  // namespace

Belge::~Belge() {
    // Each entity holds a dozen small blocks (its groups' texts, its
    // vertices): a large drawing's millions of them cost a quarter of a
    // second to free on one thread. Entities are emptied in runs side by
    // side first; the lists then free only their own blocks. Releasing
    // hears no cancel: the memory goes whatever the caller's state.
    constexpr std::size_t EN_AZ = 20'000, PARCA = 2'048;
    if (model.size() < EN_AZ || paralel_dongu::is_parcacigi_sayisi() < 2) return;
    // Destructors are noexcept, so an exception leaving this one would end the process.
    try {
        const iptal::Kapsam sessiz(iptal::Baglam{});
        // The run count is rounded up: 20,000 entities make 10 runs, the last covering indexes
        // 18,432 to 19,999.
        paralel_dongu::her_biri(
            (model.size() + PARCA - 1) / PARCA,
            [&](std::size_t k) {
                const std::size_t son = std::min(model.size(), (k + 1) * PARCA);
                // Runs never overlap and the vector's size stays fixed, so the element writes need
                // no lock.
                for (std::size_t i = k * PARCA; i < son; ++i) model[i] = Varlik();
            },
            model.size() * 10);
    } catch (...) {
        // What was not emptied is freed by the list itself.
    }
}

// Names are compared exactly, case included, unlike the table lookups. The first match wins.
const std::vector<Grup>* Belge::baslik_degiskeni(std::string_view ad) const {
    for (const auto& [a, g] : baslik)
        if (a == ad) return &g;
    return nullptr;
}

long long Belge::baslik_tamsayi(std::string_view ad, long long varsayilan) const {
    const auto* g = baslik_degiskeni(ad);
    if (!g || g->empty()) return varsayilan;
    std::string_view s = kirp((*g)[0].deger);
    long long v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be consumed: "3.0" stops at the point and falls through to the
    // real-number attempt, which gives 3, while "3.5" ends in the default.
    if (r.ec == std::errc() && r.ptr == s.data() + s.size()) return v;
    double d = 0;
    auto r2 = std::from_chars(s.data(), s.data() + s.size(), d);
    // The 9e18 bound keeps the cast within long long, since converting a larger double is
    // undefined.
    if (r2.ec == std::errc() && r2.ptr == s.data() + s.size() && std::isfinite(d) &&
        std::fabs(d) < 9e18 && d == std::floor(d))
        return static_cast<long long>(d);
    return varsayilan;
}

double Belge::baslik_sayi(std::string_view ad, double varsayilan) const {
    const auto* g = baslik_degiskeni(ad);
    if (!g || g->empty()) return varsayilan;
    std::string_view s = kirp((*g)[0].deger);
    double d = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    // from_chars also accepts "inf" and "nan", hence the finite test.
    if (r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(d)) return d;
    return varsayilan;
}

// A variable that is present but blank gives an empty string, not the default.
std::string Belge::baslik_metin(std::string_view ad, const std::string& varsayilan) const {
    const auto* g = baslik_degiskeni(ad);
    if (!g || g->empty()) return varsayilan;
    return std::string(kirp((*g)[0].deger));
}

const Blok* Belge::blok(std::string_view ad) const { return bul(blok_dizini, bloklar, ad); }
const Katman* Belge::katman(std::string_view ad) const { return bul(katman_dizini, katmanlar, ad); }
const MetinStili* Belge::stil(std::string_view ad) const { return bul(stil_dizini, stiller, ad); }

void Belge::dizinleri_kur() {
    blok_dizini.clear();
    katman_dizini.clear();
    stil_dizini.clear();
    // The first of equal names wins, as later duplicates are ignored by CAD programs.
    for (std::size_t i = 0; i < bloklar.size(); ++i) blok_dizini.emplace(buyuk_ascii(bloklar[i].ad), i);
    for (std::size_t i = 0; i < katmanlar.size(); ++i) katman_dizini.emplace(buyuk_ascii(katmanlar[i].ad), i);
    for (std::size_t i = 0; i < stiller.size(); ++i) stil_dizini.emplace(buyuk_ascii(stiller[i].ad), i);
}

namespace {
// An existing variable keeps its place in the header and loses all its old groups; a new one goes
// to the end.
void degisken_koy(Belge& b, std::string_view ad, std::vector<Grup> g) {
    for (auto& [a, d] : b.baslik)
        if (a == ad) {
            d = std::move(g);
            return;
        }
    b.baslik.emplace_back(std::string(ad), std::move(g));
}
std::string sayi_metni(double d) {
    char t[40];
    auto r = std::to_chars(t, t + sizeof t, d);
    std::string s(t, r.ptr);
    // Whole numbers get a decimal point, so 5 becomes "5.0"; "1e+22" stays as it is.
    if (s.find_first_of(".eE") == std::string::npos && s.find("inf") == std::string::npos) s += ".0";
    return s;
}
}  // namespace

void Belge::baslik_ayarla(std::string_view ad, long long deger) {
    degisken_koy(*this, ad, {{70, std::to_string(deger)}});
    // surum mirrors $ACADVER, so the two change together.
    if (ad == "$ACADVER") surum = std::to_string(deger);
}

void Belge::baslik_ayarla(std::string_view ad, double deger) {
    if (!std::isfinite(deger)) throw DegerHatasi("Başlık değişkeni sonlu bir sayı olmalı: " + std::string(ad));
    degisken_koy(*this, ad, {{40, sayi_metni(deger)}});
}

void Belge::baslik_ayarla(std::string_view ad, const std::string& deger) {
    // ASCII DXF puts each value on its own line, so a line break would shift every code and value
    // pair after it.
    if (deger.find_first_of("\r\n") != std::string::npos)
        throw DegerHatasi("Başlık değişkeni satır sonu içeremez: " + std::string(ad));
    degisken_koy(*this, ad, {{1, deger}});
    if (ad == "$ACADVER") surum = deger;
}

Katman& Belge::katman_ekle(const std::string& ad, int aci_renk) {
    if (ad.empty() || ad.find_first_of("<>/\\\":;?*|=`\r\n") != std::string::npos)
        throw DegerHatasi("Geçersiz katman adı: " + ad);
    if (aci_renk < 1 || aci_renk > 255) throw DegerHatasi("Geçersiz ACI rengi: " + std::to_string(aci_renk));
    // This lookup ignores ASCII case, so "duvar" is refused when "DUVAR" exists. It sees only
    // indexed layers.
    if (katman(ad)) throw DegerHatasi("Katman zaten var: " + ad);
    katmanlar.push_back({ad, aci_renk, "Continuous", 0});
    katman_dizini.emplace(buyuk_ascii(ad), katmanlar.size() - 1);
    return katmanlar.back();
}

// The reference holds until model next reallocates.
Varlik& Belge::ekle(Varlik v) {
    model.push_back(std::move(v));
    return model.back();
}

// Other kinds use bayraklar too, so the bits count only for a POLYLINE.
bool Varlik::yuzey_mi() const { return tur == "POLYLINE" && (bayraklar & (16 | 64)); }

}  // namespace velmorak::dxf
