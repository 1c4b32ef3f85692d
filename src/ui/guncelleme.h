// The version feed: one small JSON document fetched over HTTPS from the
// maker's site, the entry of this program, the comparison of its version
// with the installed one and the status the windows show. No window here;
// the Tk side is guncelleme_tk.h.
//
// A check sends one GET with the product key in the User-Agent and nothing
// about the user. Certificates are verified, redirects may only lead to
// https, the exchange is bounded by a time-out and 64 KiB, only status 200
// counts. Any failure gives nothing, silently.
#pragma once

#include "core/json.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace velmorak::ui::guncelleme {

// The maker's domain. A reserved name (it never resolves) until the maker
// publishes a feed: the check then finds nothing and says nothing.
inline constexpr const char* ALAN_ADI = "velmorak.example";
inline constexpr const char* ADRES = "https://velmorak.example/surum.json";
inline constexpr const char* ANA_SAYFA = "https://velmorak.example/";
inline constexpr double ZAMAN_ASIMI = 6.0;
inline constexpr std::size_t AZAMI_BOYUT = 65536;
inline constexpr std::size_t NOT_AZAMI = 600;  // code points of the release notes

// The product key and the installed version; set once at start before any
// check (the shell sets "nest" and the brand's version).
void kimlik_ayarla(const std::string& urun, const std::string& surum);
std::string urun_kodu();
std::string kurulu_surum();

// The status of one product.
struct Bilgi {
    std::string mevcut, son;
    bool yeni = false;
    std::string indir, notlar, destek;
};

// Up to four digit runs of the value's text, by value; no run gives {0}.
std::vector<unsigned long long> surum_anahtari(const Json& s);
std::vector<unsigned long long> surum_anahtari(const std::string& s);
bool yeni_mi(const std::string& mevcut, const std::string& uzak);
// An https link on the maker's domain or one of its subdomains, with no user
// name.
bool guvenli_adres(const std::string& adres);

// The status of product `urun` (empty: urun_kodu()) in the feed `veri`;
// nothing when the feed is no object or holds no usable entry.
std::optional<Bilgi> bilgi(const Json& veri, const std::optional<std::string>& mevcut = std::nullopt,
                           const std::string& dil = "tr", const std::string& urun = "");

// The feed's bytes as received, checked: status 200 only, at most
// AZAMI_BOYUT bytes, strict UTF-8 JSON. Nothing on any failure.
std::optional<Json> govdeyi_coz(long durum, const std::string& govde, bool kesildi);

// One HTTPS GET of the feed.
std::optional<Json> oku(const std::string& adres = ADRES, double zaman_asimi = ZAMAN_ASIMI);

// oku + bilgi; a status replaces the last one (`son_bilgi`).
std::optional<Bilgi> denetle(const std::optional<std::string>& mevcut = std::nullopt, const std::string& dil = "tr",
                             const std::string& urun = "", const std::string& adres = ADRES);

// The last status any check of this run obtained (safe from any thread).
std::shared_ptr<const Bilgi> son_bilgi();
void son_bilgi_ayarla(std::optional<Bilgi> b);  // for tests and for denetle

// The feed reader every check uses (tests put canned answers in its place).
using Okuyucu = std::function<std::optional<Json>(const std::string& adres)>;
void okuyucu_ayarla(Okuyucu o);

// Runs denetle on a new thread and calls `geri` there once with the
// status (with `hepsi` false only a status that reports a newer version).
// The thread is detached: it holds nothing of the caller but `geri`.
void arka_planda(std::optional<std::string> mevcut, std::string dil, std::function<void(std::optional<Bilgi>)> geri,
                 bool hepsi = false);

}  // namespace velmorak::ui::guncelleme
