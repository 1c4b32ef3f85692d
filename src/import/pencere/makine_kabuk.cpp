// The machine-style import window behind the shell's hook.
#include "app/uygulama.h"
#include "import/pencere/makine_penceresi.h"

namespace velmorak::ithalat {

void kabuga_bagla() {
    app::kancalar().ithalat = [](app::Uygulama& u, std::optional<std::string> klasor, Json ayarlar, Json secenek) {
        return sec(u.y(), u.kok(), std::move(klasor), std::move(ayarlar), std::move(secenek));
    };
}

}  // namespace velmorak::ithalat
