#include "tk/eksik_kaydi.h"

#include "core/dil.h"

#include <atomic>
#include <mutex>
#include <unordered_set>

namespace velmorak::tk {

namespace {

std::atomic<bool> g_acik{false};

struct Kayit {
    std::mutex m;
    std::vector<std::string> sira;
    std::unordered_set<std::string> gorulen;
};

Kayit& kayit() {
    static Kayit k;
    return k;
}

// Whether the text holds a Latin letter (every Turkish word does); numbers,
// signs and empty texts are never misses.
bool harf_var(std::string_view s) {
    for (unsigned char c : s)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

void kaydet(std::string_view metin) {
    Kayit& k = kayit();
    std::lock_guard<std::mutex> l(k.m);
    auto [it, yeni] = k.gorulen.emplace(metin);
    if (yeni) k.sira.push_back(*it);
}

}  // namespace

void eksik_kaydi_ac(bool acik) {
    g_acik = acik;
}

bool eksik_kaydi_acik() {
    return g_acik.load(std::memory_order_relaxed);
}

std::vector<std::string> eksikler() {
    Kayit& k = kayit();
    std::lock_guard<std::mutex> l(k.m);
    return k.sira;
}

void eksikleri_temizle() {
    Kayit& k = kayit();
    std::lock_guard<std::mutex> l(k.m);
    k.sira.clear();
    k.gorulen.clear();
}

std::string goster(std::string_view metin) {
    std::string r = t(metin);
    if (g_acik.load(std::memory_order_relaxed) && r == metin && harf_var(metin)) kaydet(metin);
    return r;
}

}  // namespace velmorak::tk
