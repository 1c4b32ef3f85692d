// The price tool's folder watch: a thread that polls one folder for result
// files of the supported kinds and hands each new or rewritten file over once
// it is complete. Files are known by (name, size, modification time), so a
// file overwritten under a known name is taken again; a file is handed over
// only after its size and time held still for the settle time and it opens as
// a whole archive (tried again on later polls, a few times, before it is
// handed over anyway so that the intake can report it).
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velmorak {

struct IzlemeAyari {
    std::chrono::milliseconds yoklama{2000};   // sleep after each poll
    std::chrono::milliseconds yerlesme{1500};  // size and time unchanged at least this long
    int deneme = 5;                            // polls a settled file may fail to open
};

// ".nrp2", ".nrp", ".lxds", ".lxd", ".nsds" in any case; ".nrp2.bak" is not.
bool _desteklenen_dosya_mi(std::string_view dosya_adi);

class KlasorIzleyici {
public:
    // Called on the watch thread with the file's path; hand it to the main
    // thread from there. `hazir_mi` (watch thread, reads the file only)
    // defaults to "opens as a ZIP archive".
    using Teslim = std::function<void(const std::string& yol)>;
    using HazirMi = std::function<bool(const std::string& yol)>;

    explicit KlasorIzleyici(Teslim teslim, IzlemeAyari ayar = {}, HazirMi hazir_mi = {});
    // Stops the thread and waits for it; a poll in progress ends within one
    // folder listing.
    ~KlasorIzleyici();
    KlasorIzleyici(const KlasorIzleyici&) = delete;
    KlasorIzleyici& operator=(const KlasorIzleyici&) = delete;

    // Watches `klasor` from now on: the files in it now count as known. Starts
    // the thread on the first call; false (nothing changes) when the folder
    // does not exist.
    bool baslat(const std::filesystem::path& klasor);
    bool calisiyor() const;
    std::optional<std::filesystem::path> klasor() const;

private:
    struct Durum;
    std::shared_ptr<Durum> d_;
};

}  // namespace velmorak
