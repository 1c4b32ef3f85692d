/*
 * Decides once which unit does the computing and remembers it. A request first settles the
 * preference, then the graphics back ends are tried in turn, each failure leaving a note, and the
 * processor is what remains. Preference and choice are shared by all threads under one lock, and a
 * changed preference forces a new detection. The worker count depends on the processors alone and
 * not on the chosen unit.
 */
#include "engine/hizlandirici.h"

#include <dlfcn.h>
#include <sched.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <mutex>

#include "core/errors.h"
#include "engine/motor_gunluk.h"

namespace velmorak::hizlandirici {

namespace {

// Guards both g_tercih and g_secili; it is not recursive, so no function may call another locking
// one while holding it.
std::mutex g_kilit;
std::string g_tercih = "Otomatik";
std::optional<Arka> g_secili;

// A library probe: true when it loads; the handle is closed again.
bool yuklenir(const char* ad) {
    void* h = ::dlopen(ad, RTLD_NOW | RTLD_LOCAL);
    if (!h) return false;
    ::dlclose(h);
    return true;
}

// The OpenCL attempt: the GPU device with the most memory, proved by a
// small kernel that doubles sixteen numbers.
std::optional<Arka> opencl_dene(std::vector<std::string>& notlar) {
    try {
        std::shared_ptr<ClBaglam> b = cl_baglam_ac(true);
        ClProgram p(b, "__kernel void k(__global float *a){int i=get_global_id(0); a[i]=a[i]*2.0f;}", "k");
        float a[16];
        for (int i = 0; i < 16; ++i) a[i] = static_cast<float>(i);
        ClTampon t(b, sizeof a, a, false);
        cl_arguman(p, 0, sizeof(void*), &t.mem);
        cl_calistir_2d(p, 16, 1);
        float g[16];
        cl_oku(t, g, sizeof g);
        // The allowed error grows with the value, about 6e-5 for an expected 6. The negated
        // comparison makes a NaN fail as well.
        for (int i = 0; i < 16; ++i)
            if (!(std::abs(g[i] - 2.0f * a[i]) <= 1e-8 + 1e-5 * std::abs(2.0f * a[i])))
                throw DegerHatasi("OpenCL doğrulaması başarısız");
        Arka k;
        k.tur = "opencl";
        char gb[32];
        // Bytes to whole gibibytes: 8500000000 bytes are 7.9 and print as 8.
        std::snprintf(gb, sizeof gb, "%.0f", std::nearbyint(static_cast<double>(b->bellek) / 1073741824.0));
        k.ad = "GPU: " + b->ad + " (" + gb + " GB, OpenCL)";
        // Moved only after the name is built, since b is empty from here on.
        k.cl = std::move(b);
        return k;
    } catch (const std::exception& e) {
        const std::string m = e.what();
        // A message that already says the library is not installed is shown as it is; others get
        // the back end's name in front.
        notlar.push_back(m.find("kurulu değil") != std::string::npos ? m : "OPENCL: " + m);
        return std::nullopt;
    }
}

// Either way the result is a note, so this probe never selects a unit.
std::string cuda_dene() {
    for (const char* ad : {"libcudart.so", "libcudart.so.12", "libcudart.so.11.0"})
        if (yuklenir(ad)) return "CUDA: CUDA yerleşim çekirdeği bu sürümde yok";
    return "CUDA kurulu değil (libcudart.so)";
}

}  // namespace

const std::vector<std::string>& SECENEKLER() {
    static const std::vector<std::string> s{"Otomatik", "GPU (CUDA)", "GPU (OpenCL)", "CPU"};
    return s;
}

int mantiksal_islemci() {
    cpu_set_t k;
    CPU_ZERO(&k);
    // The affinity mask respects a process pinned to fewer processors. The call can fail where the
    // machine has more processors than cpu_set_t has bits, hence the second source below.
    if (::sched_getaffinity(0, sizeof k, &k) == 0) {
        const int n = CPU_COUNT(&k);
        if (n > 0) return n;
    }
    const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
}

void tercih_ayarla(const std::optional<std::string>& tercih) {
    std::string t = "Otomatik";
    for (const std::string& s : SECENEKLER())
        if (tercih && *tercih == s) t = s;
    std::lock_guard kilit(g_kilit);
    // Setting the same preference again keeps the cached choice and spares a new probe.
    if (t != g_tercih) {
        g_tercih = t;
        g_secili.reset();
    }
}

Arka sec(const std::optional<std::string>& tercih) {
    // Must come before the lock is taken, because tercih_ayarla locks the same mutex. The lock is
    // then held through detection, so that callers arriving together wait for one probe and share
    // its result.
    if (tercih) tercih_ayarla(tercih);
    std::lock_guard kilit(g_kilit);
    if (g_secili) return *g_secili;
    Arka a;
    if (g_tercih == "Otomatik" || g_tercih == "GPU (CUDA)") a.notlar.push_back(cuda_dene());
    if (g_tercih == "Otomatik" || g_tercih == "GPU (OpenCL)") {
        if (std::optional<Arka> o = opencl_dene(a.notlar)) {
            // The returned unit carries the notes of the back ends tried before it, which bilgi
            // shows behind its name.
            o->notlar = a.notlar;
            o->cekirdek = mantiksal_islemci();
            motor_gunlugu("hizlandirici", GunlukSeviye::bilgi, "Hesap birimi: " + o->ad);
            g_secili = o;
            return *o;
        }
    }
    a.tur = "cpu";
    a.cekirdek = mantiksal_islemci();
    a.ad = "CPU: " + std::to_string(a.cekirdek) + " çekirdek";
    std::string notlar;
    for (const std::string& n : a.notlar) notlar += (notlar.empty() ? "" : "; ") + n;
    motor_gunlugu("hizlandirici", GunlukSeviye::bilgi,
                  "Hesap birimi: " + a.ad + " (" + (notlar.empty() ? std::string("GPU denenmedi") : notlar) + ")");
    g_secili = a;
    return a;
}

std::string bilgi() {
    const Arka a = sec();
    std::string s = a.ad;
    if (!a.notlar.empty()) {
        s += "  —  ";
        for (std::size_t i = 0; i < a.notlar.size(); ++i) s += (i ? "; " : "") + a.notlar[i];
    }
    return s;
}

int isci_sayisi(const Json& ayar) {
    const int n = mantiksal_islemci();
    long long v = 0;
    if (ayar.is_number()) {
        const double d = ayar.get<double>();
        // The bound is checked before the cast, which is undefined for a double out of range. 2.7
        // becomes 2, and 0.5 becomes 0 and counts as not set.
        if (std::isfinite(d) && std::abs(d) < 1e9) v = static_cast<long long>(d);
    } else if (ayar.is_string()) {
        const std::string s = ayar.get<std::string>();
        std::size_t i = s.find_first_not_of(" \t");
        std::size_t j = s.find_last_not_of(" \t");
        if (i != std::string::npos) {
            const std::string k = s.substr(i, j - i + 1);
            // Fewer than ten characters cannot overflow stoll; a lone sign is excluded below
            // because stoll would throw on it.
            bool tam = !k.empty() && k.size() < 10;
            for (std::size_t p = 0; p < k.size(); ++p)
                if (!(std::isdigit(static_cast<unsigned char>(k[p])) || (p == 0 && (k[p] == '-' || k[p] == '+'))))
                    tam = false;
            if (tam && k != "-" && k != "+") v = std::stoll(k);
        }
    }
    // On 8 processors a setting of 20 gives 8, 3 gives 3, and 0 or -4 gives 7.
    if (v > 0) return static_cast<int>(std::min<long long>(v, n));
    return std::max(1, n - 1);
}

}  // namespace velmorak::hizlandirici
