// OpenCL reached at run time: libOpenCL.so.1 is loaded with dlopen when it
// is present, so the program builds and runs on machines without it. A
// context holds one device, its context and one in-order command queue.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velmorak {

struct ClIslevler;  // the loaded entry points

struct ClBaglam {
    std::shared_ptr<const ClIslevler> cl;
    void* cihaz = nullptr;
    void* ctx = nullptr;
    void* kuyruk = nullptr;
    std::string ad;               // device name, trimmed
    std::uint64_t bellek = 0;     // global memory, bytes
    ~ClBaglam();
};

// The library's entry points; throws DegerHatasi "... kurulu değil (libOpenCL.so.1)"
// when the library is missing.
std::shared_ptr<const ClIslevler> cl_yukle();

// A context on the device of the kind (GPU devices, or CPU devices for
// tests) with the largest global memory, more compute units on a tie.
// Throws DegerHatasi with the reason when there is none.
std::shared_ptr<ClBaglam> cl_baglam_ac(bool gpu);

// A program of one source text built for the context's device; the build
// log is in the error text when it fails.
struct ClProgram {
    std::shared_ptr<ClBaglam> b;
    void* program = nullptr;
    void* cekirdek = nullptr;
    ClProgram(std::shared_ptr<ClBaglam> baglam, const std::string& kaynak, const char* cekirdek_adi);
    ~ClProgram();
    ClProgram(const ClProgram&) = delete;
    ClProgram& operator=(const ClProgram&) = delete;
};

// A device buffer; released with its owner.
struct ClTampon {
    std::shared_ptr<ClBaglam> b;
    void* mem = nullptr;
    std::size_t bayt = 0;
    // salt_oku: read-only for kernels (filled from veri); otherwise
    // read-write when veri is given (filled from it), else write-only.
    ClTampon(std::shared_ptr<ClBaglam> baglam, std::size_t bayt, const void* veri, bool salt_oku);
    ~ClTampon();
    ClTampon(const ClTampon&) = delete;
    ClTampon& operator=(const ClTampon&) = delete;
};

// Kernel argument setting, 2-D launch and blocking read-back.
void cl_arguman(const ClProgram& p, unsigned no, std::size_t boyut, const void* deger);
void cl_calistir_2d(const ClProgram& p, std::size_t g0, std::size_t g1);
void cl_oku(const ClTampon& t, void* hedef, std::size_t bayt);

}  // namespace velmorak
