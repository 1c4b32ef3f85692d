// What a drawing chooser hands to the read that follows it, without the
// reader's headers: the shell passes it on to the window that adds the
// drawings.
#pragma once

#include "core/json.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace velmorak {
class Analiz;
}

namespace velmorak::yukleme {

using AnalizRef = std::shared_ptr<Analiz>;
// Path -> analysis in the order of the paths given; a null value counts as missing.
using Analiz_haritasi = std::vector<std::pair<std::string, AnalizRef>>;

// The chosen paths (empty when cancelled), the analyses the chooser's
// previews made, which the read that follows takes instead of reading those
// drawings again, and the chooser's options.
struct Secim {
    std::vector<std::string> yollar;
    Analiz_haritasi analizler;
    Json secenek;
};

}  // namespace velmorak::yukleme
