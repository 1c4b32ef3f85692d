/*
 * Keeps one scope per thread, which Kapsam and Adim replace when made and put back when destroyed,
 * so they must end in reverse order on the same thread.
 */
#include "core/iptal.h"

#include <algorithm>

namespace velmorak::iptal {

namespace {

thread_local Baglam simdiki;

}  // namespace

Baglam baglam() { return simdiki; }

Kapsam::Kapsam(const std::atomic<bool>& bayrak, const std::function<void(double)>* ilerleme) : onceki_(simdiki) {
    simdiki = Baglam{&bayrak, ilerleme, 0.0, 1.0};
}

Kapsam::Kapsam(const Baglam& b) : onceki_(simdiki) { simdiki = b; }

Kapsam::~Kapsam() { simdiki = onceki_; }

bool istendi() { return simdiki.bayrak && simdiki.bayrak->load(std::memory_order_relaxed); }

void denetle() {
    if (istendi()) throw Edildi{};
}

void ilerle(double oran) {
    if (!simdiki.ilerleme || !*simdiki.ilerleme) return;
    oran = std::clamp(oran, 0.0, 1.0);
    simdiki.yerel = std::max(simdiki.yerel, oran);
    (*simdiki.ilerleme)(simdiki.bas + simdiki.boy * oran);
}

namespace {

// A weight of 1e6 gets about 0.09 of what is left, 1e7 and above the full half.
double kalan_payi(std::size_t agirlik) {
    const double a = static_cast<double>(agirlik);
    return std::min(0.5, a / (a + 1e7));
}

}  // namespace

Adim::Adim(double bas, double son) : onceki_(simdiki) {
    bas = std::clamp(bas, 0.0, 1.0);
    son = std::clamp(son, bas, 1.0);
    // Nested shares multiply: [0.5, 1] inside a step at [0.5, 1] gives bas 0.75, boy 0.25.
    simdiki.bas = onceki_.bas + onceki_.boy * bas;
    simdiki.boy = onceki_.boy * (son - bas);
    simdiki.yerel = 0.0;
    // Set in the saved copy, since the destructor's restore discards changes to simdiki.
    onceki_.yerel = std::max(onceki_.yerel, son);  // where the step stands after it
    ilerle(0.0);
}

Adim::Adim(std::size_t agirlik)
    : Adim(simdiki.yerel, simdiki.yerel + (1.0 - simdiki.yerel) * kalan_payi(agirlik)) {}

Adim::~Adim() {
    // Reported before the restore, while bas and boy still place this step.
    ilerle(1.0);
    simdiki = onceki_;
}

}  // namespace velmorak::iptal
