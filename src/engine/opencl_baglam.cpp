/*
 * Finds OpenCL at run time and wraps it in objects that release their handles when destroyed.
 * cl_yukle fills one process-wide table of entry points, cl_baglam_ac picks a device and opens a
 * context and queue on it, and programs and buffers are then built on that context. Each program
 * and buffer shares ownership of its context, so the context outlives them whatever order callers
 * drop them in. Work flows from argument setting through launch to read-back on the context's
 * single queue, and failures surface as DegerHatasi.
 */
#include "engine/opencl_baglam.h"

#include <dlfcn.h>

#include <algorithm>
#include <mutex>

#include "core/errors.h"

namespace velmorak {

namespace {

// The OpenCL C types and constants used here (from the OpenCL 1.2 API).
using cl_int = std::int32_t;
using cl_uint = std::uint32_t;
using cl_ulong = std::uint64_t;
using cl_bitfield = std::uint64_t;
constexpr cl_bitfield TUR_GPU = 1 << 2;
constexpr cl_bitfield TUR_CPU = 1 << 1;
constexpr cl_bitfield BELLEK_YAZ = 1 << 1;
constexpr cl_bitfield BELLEK_OKU = 1 << 2;
constexpr cl_bitfield BELLEK_KOPYA = 1 << 5;
constexpr cl_uint AYGIT_ADI = 0x102B;
constexpr cl_uint AYGIT_BELLEK = 0x101F;
constexpr cl_uint AYGIT_BIRIM = 0x1002;
constexpr cl_uint DERLEME_KAYDI = 0x1183;

std::string hata(const char* islem, cl_int kod) { return std::string(islem) + " başarısız (" + std::to_string(kod) + ")"; }

}  // namespace

// OpenCL handles are passed as plain void*, so the compiler cannot tell a queue from a kernel.
// Each signature must match the C API in argument order and width, because the pointers come from
// dlsym without any type check.
struct ClIslevler {
    void* kutuphane = nullptr;
    cl_int (*platformlar)(cl_uint, void**, cl_uint*) = nullptr;
    cl_int (*aygitlar)(void*, cl_bitfield, cl_uint, void**, cl_uint*) = nullptr;
    cl_int (*aygit_bilgi)(void*, cl_uint, std::size_t, void*, std::size_t*) = nullptr;
    void* (*baglam)(const void*, cl_uint, void* const*, void*, void*, cl_int*) = nullptr;
    void* (*kuyruk)(void*, void*, cl_bitfield, cl_int*) = nullptr;
    void* (*program_kaynak)(void*, cl_uint, const char**, const std::size_t*, cl_int*) = nullptr;
    cl_int (*derle)(void*, cl_uint, void* const*, const char*, void*, void*) = nullptr;
    cl_int (*derleme_bilgi)(void*, void*, cl_uint, std::size_t, void*, std::size_t*) = nullptr;
    void* (*cekirdek)(void*, const char*, cl_int*) = nullptr;
    void* (*tampon)(void*, cl_bitfield, std::size_t, void*, cl_int*) = nullptr;
    cl_int (*arguman)(void*, cl_uint, std::size_t, const void*) = nullptr;
    cl_int (*calistir)(void*, void*, cl_uint, const std::size_t*, const std::size_t*, const std::size_t*, cl_uint,
                       const void*, void*) = nullptr;
    cl_int (*oku)(void*, void*, cl_uint, std::size_t, std::size_t, void*, cl_uint, const void*, void*) = nullptr;
    cl_int (*bitir)(void*) = nullptr;
    cl_int (*birak_bellek)(void*) = nullptr;
    cl_int (*birak_cekirdek)(void*) = nullptr;
    cl_int (*birak_program)(void*) = nullptr;
    cl_int (*birak_kuyruk)(void*) = nullptr;
    cl_int (*birak_baglam)(void*) = nullptr;
};

std::shared_ptr<const ClIslevler> cl_yukle() {
    static std::mutex kilit;
    static std::shared_ptr<const ClIslevler> yuklu;
    // The lock is held for the whole load, so threads that arrive together wait and then share one
    // table. A throw leaves yuklu empty, and the next call tries again from the start.
    std::lock_guard k(kilit);
    if (yuklu) return yuklu;
    void* h = ::dlopen("libOpenCL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!h) throw DegerHatasi("OpenCL kurulu değil (libOpenCL.so.1)");
    auto f = std::make_shared<ClIslevler>();
    f->kutuphane = h;
    // The cast takes its target type from the field itself, so the name string is the only link
    // between a field and its function.
    auto al = [h](auto& hedef, const char* ad) {
        hedef = reinterpret_cast<std::remove_reference_t<decltype(hedef)>>(::dlsym(h, ad));
        if (!hedef) throw DegerHatasi(std::string("OpenCL işlevi yok: ") + ad);
    };
    al(f->platformlar, "clGetPlatformIDs");
    al(f->aygitlar, "clGetDeviceIDs");
    al(f->aygit_bilgi, "clGetDeviceInfo");
    al(f->baglam, "clCreateContext");
    al(f->kuyruk, "clCreateCommandQueue");
    al(f->program_kaynak, "clCreateProgramWithSource");
    al(f->derle, "clBuildProgram");
    al(f->derleme_bilgi, "clGetProgramBuildInfo");
    al(f->cekirdek, "clCreateKernel");
    al(f->tampon, "clCreateBuffer");
    al(f->arguman, "clSetKernelArg");
    al(f->calistir, "clEnqueueNDRangeKernel");
    al(f->oku, "clEnqueueReadBuffer");
    al(f->bitir, "clFinish");
    al(f->birak_bellek, "clReleaseMemObject");
    al(f->birak_cekirdek, "clReleaseKernel");
    al(f->birak_program, "clReleaseProgram");
    al(f->birak_kuyruk, "clReleaseCommandQueue");
    al(f->birak_baglam, "clReleaseContext");
    yuklu = f;  // the library stays loaded for the program's life
    return yuklu;
}

// The queue goes before the context it was created on. The null checks matter when cl_baglam_ac
// throws halfway: if queue creation fails, only ctx is released here.
ClBaglam::~ClBaglam() {
    if (kuyruk) cl->birak_kuyruk(kuyruk);
    if (ctx) cl->birak_baglam(ctx);
}

std::shared_ptr<ClBaglam> cl_baglam_ac(bool gpu) {
    auto cl = cl_yukle();
    cl_uint n = 0;
    // Calls of this kind come in pairs: the first asks only for the count, the second fills an
    // array of that size. Zero is OpenCL's success code.
    if (cl->platformlar(0, nullptr, &n) != 0 || n == 0) throw DegerHatasi("OpenCL platformu yok");
    std::vector<void*> platformlar(n);
    cl->platformlar(n, platformlar.data(), nullptr);
    struct Aday {
        void* aygit;
        cl_ulong bellek;
        cl_uint birim;
    };
    std::vector<Aday> adaylar;
    for (void* p : platformlar) {
        cl_uint k = 0;
        // A platform without devices of the wanted kind reports an error rather than a zero count,
        // so it is skipped and the search goes on.
        if (cl->aygitlar(p, gpu ? TUR_GPU : TUR_CPU, 0, nullptr, &k) != 0 || k == 0) continue;
        std::vector<void*> a(k);
        if (cl->aygitlar(p, gpu ? TUR_GPU : TUR_CPU, k, a.data(), nullptr) != 0) continue;
        for (void* d : a) {
            // The zeros are the fallback: a device whose query fails keeps 0 and ranks lowest
            // instead of holding garbage.
            Aday x{d, 0, 0};
            cl->aygit_bilgi(d, AYGIT_BELLEK, sizeof x.bellek, &x.bellek, nullptr);
            cl->aygit_bilgi(d, AYGIT_BIRIM, sizeof x.birim, &x.birim, nullptr);
            adaylar.push_back(x);
        }
    }
    if (adaylar.empty()) throw DegerHatasi(gpu ? "OpenCL GPU aygıtı yok" : "OpenCL işlemci aygıtı yok");
    // Points into adaylar, which must not grow from here on. Of two devices with 8 GiB, one with
    // 20 units and one with 32, the second wins; on a full tie the first one listed stays.
    const Aday* en = &adaylar[0];
    for (const Aday& a : adaylar)
        if (a.bellek > en->bellek || (a.bellek == en->bellek && a.birim > en->birim)) en = &a;
    auto b = std::make_shared<ClBaglam>();
    b->cl = cl;
    b->cihaz = en->aygit;
    b->bellek = en->bellek;
    char ad[256] = {};
    // One byte is held back so the zeroed array always ends in a terminator.
    cl->aygit_bilgi(en->aygit, AYGIT_ADI, sizeof ad - 1, ad, nullptr);
    b->ad = ad;
    b->ad.erase(0, b->ad.find_first_not_of(" \t\n"));
    // For an all-blank name find_last_not_of gives npos, and npos + 1 wraps to 0, so the name ends
    // up empty.
    b->ad.erase(b->ad.find_last_not_of(" \t\n") + 1);
    cl_int kod = 0;
    b->ctx = cl->baglam(nullptr, 1, &b->cihaz, nullptr, nullptr, &kod);
    if (!b->ctx) throw DegerHatasi(hata("clCreateContext", kod));
    // Properties of 0 give an in-order queue, which cl_oku relies on to see the results of earlier
    // launches.
    b->kuyruk = cl->kuyruk(b->ctx, b->cihaz, 0, &kod);
    if (!b->kuyruk) throw DegerHatasi(hata("clCreateCommandQueue", kod));
    return b;
}

ClProgram::ClProgram(std::shared_ptr<ClBaglam> baglam, const std::string& kaynak, const char* cekirdek_adi)
    : b(std::move(baglam)) {
    const auto& cl = *b->cl;
    cl_int kod = 0;
    const char* metin = kaynak.c_str();
    const std::size_t uzunluk = kaynak.size();
    program = cl.program_kaynak(b->ctx, 1, &metin, &uzunluk, &kod);
    if (!program) throw DegerHatasi(hata("clCreateProgramWithSource", kod));
    kod = cl.derle(program, 1, &b->cihaz, "", nullptr, nullptr);
    if (kod != 0) {
        std::string kayit(4096, '\0');
        std::size_t n = 0;
        cl.derleme_bilgi(program, b->cihaz, DERLEME_KAYDI, kayit.size() - 1, kayit.data(), &n);
        kayit.resize(std::min(n, kayit.size() - 1));
        // The destructor does not run when a constructor throws, so the program must be released
        // by hand here and again below if kernel creation fails.
        cl.birak_program(program);
        program = nullptr;
        throw DegerHatasi(hata("clBuildProgram", kod) + ": " + kayit);
    }
    cekirdek = cl.cekirdek(program, cekirdek_adi, &kod);
    if (!cekirdek) {
        cl.birak_program(program);
        program = nullptr;
        throw DegerHatasi(hata("clCreateKernel", kod));
    }
}

// Runs before member b is destroyed, so the function table and context are still alive for these
// calls.
ClProgram::~ClProgram() {
    if (cekirdek) b->cl->birak_cekirdek(cekirdek);
    if (program) b->cl->birak_program(program);
}

// OpenCL refuses buffers of zero bytes, so a request for 0 becomes 4 while 10 stays 10; bayt keeps
// the size allocated.
ClTampon::ClTampon(std::shared_ptr<ClBaglam> baglam, std::size_t bayt_, const void* veri, bool salt_oku)
    : b(std::move(baglam)), bayt(std::max<std::size_t>(bayt_, 4)) {
    cl_int kod = 0;
    // Gives 4 | 32 = 36 for read-only with data, 32 | 1 = 33 for read-write with data, and 2 for
    // write-only. The copy flag goes only with a non-null veri, since OpenCL rejects one without
    // the other.
    const cl_bitfield bayrak = salt_oku ? (BELLEK_OKU | (veri ? BELLEK_KOPYA : 0))
                                        : veri ? (BELLEK_KOPYA | 1 /* read-write */) : BELLEK_YAZ;
    mem = b->cl->tampon(b->ctx, bayrak, bayt, veri ? const_cast<void*>(veri) : nullptr, &kod);
    if (!mem) throw DegerHatasi(hata("clCreateBuffer", kod));
}

ClTampon::~ClTampon() {
    if (mem) b->cl->birak_bellek(mem);
}

// OpenCL copies the value during the call, so deger may be a local. The value stays set on the
// kernel for later launches until it is replaced.
void cl_arguman(const ClProgram& p, unsigned no, std::size_t boyut, const void* deger) {
    const cl_int kod = p.b->cl->arguman(p.cekirdek, no, boyut, deger);
    if (kod != 0) throw DegerHatasi(hata("clSetKernelArg", kod));
}

void cl_calistir_2d(const ClProgram& p, std::size_t g0, std::size_t g1) {
    const std::size_t g[2] = {g0, g1};
    // Only queues the work and may return before it has run. The null local size leaves the
    // work-group shape to the driver; 640 by 480 gives 307200 work items.
    const cl_int kod = p.b->cl->calistir(p.b->kuyruk, p.cekirdek, 2, nullptr, g, nullptr, 0, nullptr, nullptr);
    if (kod != 0) throw DegerHatasi(hata("clEnqueueNDRangeKernel", kod));
}

void cl_oku(const ClTampon& t, void* hedef, std::size_t bayt) {
    // The 1 makes the read blocking, so hedef is filled on return and earlier launches on this
    // queue have finished. Reading starts at offset 0, and hedef must have room for bayt bytes.
    const cl_int kod = t.b->cl->oku(t.b->kuyruk, t.mem, 1, 0, bayt, hedef, 0, nullptr, nullptr);
    if (kod != 0) throw DegerHatasi(hata("clEnqueueReadBuffer", kod));
}

}  // namespace velmorak
