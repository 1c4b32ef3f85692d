// Long work another thread can end, and the share of it done: a reader on
// a background thread gives its cancel flag (and where its progress goes)
// to the thread that does the work, and the long loops under it look at
// the flag now and then and say how far they are, without a parameter
// through every call between. Work started without a scope never stops and
// reports nothing. Parallel loops carry the scope to the threads that run
// their pieces.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

namespace velmorak::iptal {

// Thrown at a check point once the scope's flag is set. Deliberately no
// std::exception: a step that gives up one entity or one piece on an
// error must not take a cancel for such a failure and go on.
struct Edildi {};

// What a thread's work hears: the flag and where progress goes. The share
// of the whole work a step covers is [bas, bas + boy).
struct Baglam {
    const std::atomic<bool>* bayrak = nullptr;
    const std::function<void(double)>* ilerleme = nullptr;
    double bas = 0.0, boy = 1.0;
    double yerel = 0.0;  // the step's share done, as this thread last said
};

// The work of this thread's scope (none: an empty one).
Baglam baglam();

// While it lives, this thread's work hears `bayrak` and reports its share
// done (0 to 1) to `ilerleme`, which runs on the working threads and must
// be cheap and thread-safe; the threads of a parallel loop report side by
// side, so a share may come after a larger one: keep the largest.
class Kapsam {
public:
    explicit Kapsam(const std::atomic<bool>& bayrak, const std::function<void(double)>* ilerleme = nullptr);
    // The scope of another thread's work, carried to a helper thread.
    explicit Kapsam(const Baglam& b);
    ~Kapsam();
    Kapsam(const Kapsam&) = delete;
    Kapsam& operator=(const Kapsam&) = delete;

private:
    Baglam onceki_;
};

// Throws Edildi when this thread's work was cancelled.
void denetle();
// True when this thread's work was cancelled.
bool istendi();

// The part of the current step done: `oran` from 0 to 1 of it.
void ilerle(double oran);

// While it lives, the work is the share [bas, son] of the step around it:
// the progress it reports is placed there, and its end is reported when it
// goes.
class Adim {
public:
    Adim(double bas, double son);
    // A part of unknown length: a share of what is left of the step, the
    // larger the more work (`agirlik`, in the units of a parallel loop's),
    // at most half of it. A step of many loops moves on with each, and
    // never reaches its end before it ends.
    explicit Adim(std::size_t agirlik);
    ~Adim();
    Adim(const Adim&) = delete;
    Adim& operator=(const Adim&) = delete;

private:
    Baglam onceki_;
};

}  // namespace velmorak::iptal
