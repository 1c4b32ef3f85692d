// The translator slot behind t(): replaced rarely, read from any thread.
#include "core/dil.h"

#include <memory>
#include <mutex>

namespace velmorak {

namespace {

using Cevirici = std::function<std::string(std::string_view)>;

std::mutex& kilit() {
    static std::mutex m;
    return m;
}

std::shared_ptr<const Cevirici>& yuva() {
    static std::shared_ptr<const Cevirici> c;
    return c;
}

std::string& dil_kodu() {
    static std::string kod = "tr";
    return kod;
}

}  // namespace

std::string t(std::string_view metin) {
    std::shared_ptr<const Cevirici> c;
    {
        std::lock_guard<std::mutex> l(kilit());
        c = yuva();
    }
    if (!c) return std::string(metin);
    return (*c)(metin);
}

std::string doldur(std::string_view kalip, std::initializer_list<std::string_view> degerler) {
    std::string r;
    r.reserve(kalip.size());
    for (std::size_t i = 0; i < kalip.size(); ++i) {
        if (kalip[i] == '{') {
            const std::size_t son = kalip.find('}', i + 1);
            if (son != std::string_view::npos && son > i + 1 && son - i <= 3) {
                std::size_t no = 0;
                bool sayi = true;
                for (std::size_t k = i + 1; k < son; ++k) {
                    if (kalip[k] < '0' || kalip[k] > '9') sayi = false;
                    else no = no * 10 + static_cast<std::size_t>(kalip[k] - '0');
                }
                if (sayi && no < degerler.size()) {
                    r += *(degerler.begin() + no);
                    i = son;
                    continue;
                }
            }
        }
        r += kalip[i];
    }
    return r;
}

std::string t_doldur(std::string_view kalip, std::initializer_list<std::string_view> degerler) {
    return doldur(t(kalip), degerler);
}

std::string geri(std::string_view metin, std::span<const std::string> secenekler) {
    for (const std::string& s : secenekler)
        if (t(s) == metin) return s;
    return std::string(metin);
}

void t_kur(std::function<std::string(std::string_view)> cevirici) {
    std::shared_ptr<const Cevirici> yeni;
    if (cevirici) yeni = std::make_shared<const Cevirici>(std::move(cevirici));
    std::lock_guard<std::mutex> l(kilit());
    yuva() = std::move(yeni);
}

std::string t_dili() {
    std::lock_guard<std::mutex> l(kilit());
    return dil_kodu();
}

void t_dili_kur(std::string_view kod) {
    std::lock_guard<std::mutex> l(kilit());
    dil_kodu() = kod.empty() ? std::string("tr") : std::string(kod);
}

}  // namespace velmorak
