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

}  // namespace velmorak
