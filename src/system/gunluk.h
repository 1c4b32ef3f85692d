// The program log: named loggers under "daxtero" that all write through one
// set of handlers (a size-rotated file in the data folder's "gunluk" folder
// and, in a development build, the error stream for warnings and worse).
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>

namespace velmorak {

constexpr std::size_t GUNLUK_AZAMI_BOYUT = 2097152;  // 2 MiB, not 2,000,000
constexpr int GUNLUK_YEDEK_SAYISI = 5;

// The logger "daxtero" (the module logger `log`), or with `alt` its child
// "daxtero.<alt>" ("nest", "raster", "telefon", "paralel", "hizlandirici").
// Loggers have no handlers of their own: until gunluk_kur runs, records go
// nowhere. Safe from any thread.
spdlog::logger& log(std::string_view alt = {});

// Sets the log up once per process: `seviye` for every logger, the rotating
// file "daxtero.log" (left out quietly when the folder or the file cannot be
// had), the error stream in a development build, and the start line.
// Later calls do nothing.
void gunluk_kur(spdlog::level::level_enum seviye = spdlog::level::info);

// The line form "2025-03-01 10:15:02,417 WARNING daxtero: message" with the
// given line end.
std::unique_ptr<spdlog::formatter> gunluk_bicimi(const std::string& satir_sonu);

// A file handler that rotates by size before a record would reach the limit:
// "<name>.1" is the newest old file, "<name>.<yedek>" the oldest; a record
// is never split across files. Writing never throws towards the logger.
class DonenDosya final : public spdlog::sinks::base_sink<std::mutex> {
public:
    // Opens (appends to) `yol`; throws DosyaHatasi when it cannot be opened.
    DonenDosya(std::filesystem::path yol, std::size_t azami_boyut, int yedek_sayisi);
    ~DonenDosya() override;

protected:
    void sink_it_(const spdlog::details::log_msg& kayit) override;
    void flush_() override;

private:
    void dondur();

    std::filesystem::path yol_;
    std::size_t azami_boyut_;
    int yedek_sayisi_;
    std::FILE* dosya_ = nullptr;
    std::size_t boyut_ = 0;
};

}  // namespace velmorak
