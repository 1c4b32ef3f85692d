#include "engine/hizlandirici.h"

#include <dlfcn.h>
#include <sched.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <mutex>

#include "engine/motor_gunluk.h"

namespace velmorak::hizlandirici {

namespace {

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

// The OpenCL calls the probe needs, by their C signatures.
using cl_int = std::int32_t;
using cl_uint = std::uint32_t;
using cl_device_type = std::uint64_t;
constexpr cl_device_type CL_DEVICE_TYPE_GPU = 1 << 2;
using PlatformIDs = cl_int (*)(cl_uint, void**, cl_uint*);
using DeviceIDs = cl_int (*)(void*, cl_device_type, cl_uint, void**, cl_uint*);

// The OpenCL attempt: GPU devices of any platform. The placement kernel
// runs on the processor path, so a device found is noted, not used.
std::string opencl_dene() {
    void* h = ::dlopen("libOpenCL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!h) return "OpenCL kurulu değil (libOpenCL.so.1)";
    std::string not_;
    auto platformlar = reinterpret_cast<PlatformIDs>(::dlsym(h, "clGetPlatformIDs"));
    auto aygitlar = reinterpret_cast<DeviceIDs>(::dlsym(h, "clGetDeviceIDs"));
    cl_uint n = 0;
    if (!platformlar || !aygitlar) {
        not_ = "OPENCL: eksik işlev";
    } else if (platformlar(0, nullptr, &n) != 0 || n == 0) {
        not_ = "OPENCL: OpenCL platformu yok";
    } else {
        std::vector<void*> p(n);
        platformlar(n, p.data(), nullptr);
        cl_uint gpu = 0;
        for (void* x : p) {
            cl_uint k = 0;
            if (aygitlar(x, CL_DEVICE_TYPE_GPU, 0, nullptr, &k) == 0) gpu += k;
        }
        not_ = gpu == 0 ? "OPENCL: OpenCL GPU aygıtı yok" : "OPENCL: OpenCL yerleşim çekirdeği bu sürümde yok";
    }
    ::dlclose(h);
    return not_;
}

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
    if (t != g_tercih) {
        g_tercih = t;
        g_secili.reset();
    }
}

Arka sec(const std::optional<std::string>& tercih) {
    if (tercih) tercih_ayarla(tercih);
    std::lock_guard kilit(g_kilit);
    if (g_secili) return *g_secili;
    Arka a;
    if (g_tercih == "Otomatik" || g_tercih == "GPU (CUDA)") a.notlar.push_back(cuda_dene());
    if (g_tercih == "Otomatik" || g_tercih == "GPU (OpenCL)") a.notlar.push_back(opencl_dene());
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
        if (std::isfinite(d) && std::abs(d) < 1e9) v = static_cast<long long>(d);
    } else if (ayar.is_string()) {
        const std::string s = ayar.get<std::string>();
        std::size_t i = s.find_first_not_of(" \t");
        std::size_t j = s.find_last_not_of(" \t");
        if (i != std::string::npos) {
            const std::string k = s.substr(i, j - i + 1);
            bool tam = !k.empty() && k.size() < 10;
            for (std::size_t p = 0; p < k.size(); ++p)
                if (!(std::isdigit(static_cast<unsigned char>(k[p])) || (p == 0 && (k[p] == '-' || k[p] == '+'))))
                    tam = false;
            if (tam && k != "-" && k != "+") v = std::stoll(k);
        }
    }
    if (v > 0) return static_cast<int>(std::min<long long>(v, n));
    return std::max(1, n - 1);
}

}  // namespace velmorak::hizlandirici
