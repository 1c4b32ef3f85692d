// The settings file "ayarlar.json" in the data folder and the readers of its
// values. The file holds one JSON object, written whole: indented by 2,
// letters as themselves, keys in their stored order, whole and real numbers
// kept apart (45 stays 45, 45.0 stays 45.0). A save goes through ".tmp",
// fsync and rename, and keeps the previous good file as ".yedek". A file
// that cannot be read is copied aside (".bozuk") and never replaced by an
// empty one before the user changes something.
#pragma once

#include "core/json.h"

#include <filesystem>
#include <optional>
#include <string>

namespace velmorak::app {

// "<program_klasoru>/ayarlar.json", worked out once per process.
const std::filesystem::path& ayarlar_dosyasi();

// What loading found, for the log and the tests.
enum class YuklemeDurumu { yok, dosya, yedek, bos };

// The settings of `yol`: the file's object; when the file exists but is
// damaged (unreadable, not UTF-8, a byte-order mark, bad JSON, not an object)
// it is copied to "<yol>.bozuk" and the ".yedek" copy is read instead; when
// that fails too, an empty object. A missing file gives an empty object
// without looking at ".yedek". Never throws.
Json ayarlari_yukle(const std::filesystem::path& yol, YuklemeDurumu* durum = nullptr);
Json ayarlari_yukle();

// Writes `ayarlar` whole to `yol`: the folder is made, the text goes to
// "<yol>.tmp" (fsynced), the current file is kept as "<yol>.yedek" when it is
// a readable settings file (a damaged one never replaces a good backup; a
// failure of this copy alone is passed over), then ".tmp" is renamed over
// `yol`. Errors (folder, write, a value with no JSON form, the rename) throw
// Hata; the old file then stays whole.
void ayarlari_kaydet(const Json& ayarlar, const std::filesystem::path& yol);
void ayarlari_kaydet(const Json& ayarlar);

// The file's text form (what ayarlari_kaydet writes).
std::string ayar_metni_yaz(const Json& ayarlar);

// Readers with their own defaults. A value of the wrong kind, text that is no
// number, or a non-finite number gives the default and one warning line in
// the log naming the key; nothing is written back.
double ayar_sayisi(const Json& ayarlar, const std::string& anahtar, double varsayilan);
long long ayar_tamsayisi(const Json& ayarlar, const std::string& anahtar, long long varsayilan);
bool ayar_mantigi(const Json& ayarlar, const std::string& anahtar, bool varsayilan);
std::string ayar_yazisi(const Json& ayarlar, const std::string& anahtar, const std::string& varsayilan);

}  // namespace velmorak::app
