// The largest project file the open reads and the save writes, set small for
// the length of one test (the real bound is half a gigabyte).
#pragma once

#include <cstddef>

#include "model/nest_model.h"

namespace velmorak::test {

class KucukProjeSiniri {
public:
    explicit KucukProjeSiniri(std::size_t boyut) { _proje_azami_boyutu_ata(boyut); }
    ~KucukProjeSiniri() { _proje_azami_boyutu_ata(0); }
    KucukProjeSiniri(const KucukProjeSiniri&) = delete;
    KucukProjeSiniri& operator=(const KucukProjeSiniri&) = delete;
};

}  // namespace velmorak::test
