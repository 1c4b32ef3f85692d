#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace velmorak::arka {

// Background work that nobody waits for (a file being read after its window
// closed, a preview, an update check) runs on a detached thread counted here,
// so the program can let it end before its statics are destroyed: a thread
// still running then reads freed memory.

// Starts `is` on a detached, counted thread. An exception leaving `is` is
// swallowed (it would end the program). Throws what std::thread throws.
void baslat(std::function<void()> is);

// Waits at most `sure` for every counted thread to end; true when none runs.
bool bitmesini_bekle(std::chrono::milliseconds sure);

// Counted threads still running.
int calisan();

// Work the exit does not wait for (a file a phone asked for, still being
// made when the program ends) counts itself here for as long as its thread
// runs: while any does, the exit ends the process at once, without the
// static destructors that work could race. The count is taken by the
// thread that starts such work, before the new thread exists, and handed
// to it (moved into its callable), so that the exit never counts 0 beside
// a thread that has just started; a start that fails gives it back.
class Birakilan {
public:
    Birakilan();
    ~Birakilan();
    Birakilan(Birakilan&& o) noexcept : sayili_(o.sayili_) { o.sayili_ = false; }
    Birakilan(const Birakilan&) = delete;
    Birakilan& operator=(const Birakilan&) = delete;
    Birakilan& operator=(Birakilan&&) = delete;

private:
    bool sayili_ = true;
};

// Threads of such work still running.
int birakilan();

// The answer of work started on a counted thread, for the thread that
// started it to take when it is ready (a window polls it from a timer and
// never waits). Dropping the Sonuc drops the answer; the work goes on alone
// and ends on its own. The work must read nothing but what it captured.
template <class T>
class Sonuc {
public:
    Sonuc() = default;
    // Starts `is` on a counted thread (see baslat; throws what it throws).
    explicit Sonuc(std::function<T()> is) : o_(std::make_shared<Ortak>()) {
        baslat([o = o_, is = std::move(is)] {
            std::optional<T> d;
            std::exception_ptr h;
            try {
                d.emplace(is());
            } catch (...) {
                h = std::current_exception();
            }
            std::lock_guard<std::mutex> k(o->m);
            o->deger = std::move(d);
            o->hata = h;
            o->bitti = true;
        });
    }
    // Started and its answer not yet taken.
    bool bekliyor() const { return o_ != nullptr; }
    bool hazir() const {
        if (!o_) return false;
        std::lock_guard<std::mutex> k(o_->m);
        return o_->bitti;
    }
    // The answer once the work has ended (handed out once); what the work
    // threw is thrown here.
    std::optional<T> al() {
        if (!hazir()) return std::nullopt;
        std::shared_ptr<Ortak> o = std::move(o_);
        std::lock_guard<std::mutex> k(o->m);
        if (o->hata) std::rethrow_exception(o->hata);
        return std::move(o->deger);
    }

private:
    struct Ortak {
        std::mutex m;
        std::optional<T> deger;
        std::exception_ptr hata;
        bool bitti = false;
    };
    std::shared_ptr<Ortak> o_;
};

}  // namespace velmorak::arka
