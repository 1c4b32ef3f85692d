// A hostile drawing the import benchmarks and the window picture tool share:
// a 100 x 50 plate (LWPOLYLINE, millimetres) beside 2,000 circles of radius
// `r`, centres 10 mm apart on the x axis from x = 200 (with r = 500,000 mm
// each crosses every other; with 400,000 mm they nest).
#pragma once

#include <string>

namespace velmorak::bench {

inline std::string buyuk_daireler(double r) {
    std::string s = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    s += "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n0\n20\n0\n10\n100\n20\n0\n10\n100\n20\n50\n10\n0\n20\n50\n";
    for (int i = 0; i < 2000; ++i)
        s += "0\nCIRCLE\n8\n0\n10\n" + std::to_string(200 + 10 * i) + "\n20\n0\n40\n" + std::to_string(r) + "\n";
    return s + "0\nENDSEC\n0\nEOF\n";
}

}  // namespace velmorak::bench
