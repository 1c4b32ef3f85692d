// The one JSON writer and reader, and the settings helpers over ordered_json.
// Only this header pulls in nlohmann (it is costly to compile): include it
// in the files that need it, not in other headers when avoidable.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace velmorak {

using Json = nlohmann::ordered_json;

// Field order is fixed: callers use designated initialisers ({.ascii = false}).
struct JsonYazim {
    int girinti = -1;                   // -1: one line; n >= 0: one item per line, n blanks per level
    std::string oge_ayraci = ", ";      // with girinti >= 0 the default ", " is written as ","
    std::string anahtar_ayraci = ": ";
    bool ascii = true;                  // \uXXXX escapes (surrogate pairs above U+FFFF) for non-ASCII
    bool sirala = false;                // keys sorted by code point instead of insertion order
};

// Values a caller writes itself into the text (a long list of points whose
// nodes would cost more than its digits): a null of the document that
// `yaz` claims (by its address) is written by it, appending to `cikti`
// exactly the text the writer would give the value it stands for.
struct JsonYerine {
    virtual ~JsonYerine() = default;
    // True when it wrote `yer`'s value; false leaves the null.
    virtual bool yaz(const Json& yer, std::string& cikti) const = 0;
};

// Writes exactly the files' form: insertion order, the given separators,
// reals in the shortest round-trip form with ".0" for whole values (-0.0 is
// written as 0.0), bare NaN / Infinity / -Infinity, strings escaped as
// \" \\ \n \r \t \b \f and \u00XX for other control characters. No final line
// break. Text that is not valid UTF-8 throws DegerHatasi.
std::string json_yaz(const Json& deger, const JsonYazim& yazim = {}, const JsonYerine* yerine = nullptr);


// Reads JSON text, also accepting NaN, Infinity and -Infinity outside strings.
// Bad input (also invalid UTF-8, a byte-order mark, a lone surrogate escape,
// nesting deeper than 512) throws DegerHatasi with the line and column.
// Whole numbers stay integers (int64, then uint64, beyond that a real); a
// repeated key keeps its first place and takes the last value.
Json json_oku(std::string_view metin);

// One step of a value's place in a document: a key of an object, or (with
// `dizide`) an index of an array.
struct JsonAdim {
    std::string_view anahtar;
    std::size_t sira = 0;
    bool dizide = false;
};

// How json_oku reads a document whose long lists of points would cost a
// node per number (an outline of millions of points).
struct JsonOkuma {
    // Places (their steps from the root) where a list of [x, y] pairs of
    // reals is held as one binary value of its coordinates (see
    // `cift_sayisi`). Anything else there reads as ever, to the same value
    // or the same error: an empty list, a pair with a whole number, NaN or
    // Infinity in it, a number a double cannot hold, any other shape.
    std::function<bool(const std::vector<JsonAdim>&)> cift_listesi_yeri;
    // The caller has found the whole text valid UTF-8 itself.
    bool utf8_denetlendi = false;
};
Json json_oku(std::string_view metin, const JsonOkuma& okuma);

// A list read as pairs: how many pairs it holds; nullopt for any other value.
std::optional<std::size_t> cift_sayisi(const Json& v);
// Copies a list read as pairs into `hedef`, room for 2 × cift_sayisi
// doubles: x0, y0, x1, y1, ... in order, each the value the text gives.
void ciftleri_kopyala(const Json& v, void* hedef);

// Fills an ordered object in linear time: ordered_json looks keys up one by
// one, which makes filling a large object (a hostile file) key by key
// quadratic. A new key goes to the end; a repeated one takes the new value
// in its first place. Only the filler may change the object while it lives.
class Anahtarli {
public:
    explicit Anahtarli(Json& nesne);
    void koy(std::string anahtar, Json deger);

private:
    Json::object_t::Container& m_;
    std::unordered_map<std::string, std::size_t> dizin_;
};

// A place in a shared settings tree, named by its keys from a root that does
// not move (the program's settings object): looked up again at each use, so
// a key added elsewhere meanwhile (which moves an ordered object's members)
// never leaves it pointing at freed memory. Members on the way that are no
// object become one. A place without a root is a private object of its own.
// What `*` gives holds only for the statement that uses it: code that waits
// (a nested event loop, a modal dialog, a timer, a window's life) keeps the
// place, never the reference.
class JsonYeri {
public:
    JsonYeri();
    explicit JsonYeri(Json* kok, std::vector<std::string> yol = {});
    Json& operator*() const;
    Json* operator->() const { return &**this; }
    // The place one key further down.
    JsonYeri alt(const std::string& anahtar) const;

private:
    Json* kok_;
    std::vector<std::string> yol_;
    std::shared_ptr<Json> kendi_;
};

// Absent/null, false, 0, "", [] and {} are false.
bool truthy(const Json& deger);
// A number (not a boolean) or numeric text read through sayi_oku; otherwise nullopt.
std::optional<double> as_number(const Json& deger);

// The value under `anahtar` of an object. Errors: AnahtarHatasi
// "<nerede> "<anahtar>" anahtarı eksik" when d is no object or lacks the key.
const Json& gerekli_alan(const Json& d, const char* anahtar, const char* nerede);

// A new map: the defaults with every stored key laid over them (stored
// values win, also empty ones; unknown stored keys survive after the
// defaults' keys). A missing, null or empty stored entry counts as empty.
// A stored entry that is not an object throws DegerHatasi.
Json alt_ayar(const Json& kayitli, const Json& varsayilan);

}  // namespace velmorak
