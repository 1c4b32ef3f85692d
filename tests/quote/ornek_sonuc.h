// A small outside nesting result archive for the quote window tests: three
// results, the first two with layout data.
#pragma once

#include <filesystem>
#include <string>

#include "../ortak/zip_yaz.h"

namespace velmorak::test {

// Without `istatistik` the results carry no cutting time (no price can be
// computed, only the material facts shown).
inline void ornek_sonuc_yaz(const std::filesystem::path& yol, const std::string& ad_eki = "", bool istatistik = true) {
    // Utilization appears with a decimal comma and a decimal point, so readers meet both forms.
    // `ad_eki` goes into the attribute unescaped and must already be valid there. The statistics
    // sit on the third result only.
    const std::string ozet = "<R><NestResult Index=\"1\" Name=\"Levha A" + ad_eki +
                             "\" Utilization=\"61,2\" PartCount=\"3\"/>"
                             "<NestResult Index=\"2\" Name=\"Levha B" + ad_eki +
                             "\" Utilization=\"88.0\" PartCount=\"2\"/>"
                             "<NestResult Index=\"3\" Name=\"Levha C" + ad_eki +
                             "\" Utilization=\"75.55\" PartCount=\"1\">" +
                             (istatistik ? "<Statistics LengthOfCurve=\"12500\" PierceCount=\"140\" TotalTime=\"5400\"/>"
                                         : "") +
                             "</NestResult></R>";
    // The handle "h" ties this part to the RefNestPartHandle of the placed parts below; both must
    // stay the same.
    const std::string parcalar =
        "<P><NestPart Handle=\"h\" Name=\"Flanş\"><PartRect Width=\"400\" Height=\"300\"/></NestPart></P>";
    // Places n parts in a row, 450 mm apart: for n = 3 at X 50, 500 and 950. With a width of 400
    // that leaves 50 mm between them, and the last ends at 1350, well inside the 3000 mm sheet.
    auto sonuc = [](int n) {
        std::string s = "<Result Utilization=\"0\"><ExtMax X=\"3000\" Y=\"1500\"/>";
        for (int i = 0; i < n; ++i)
            s += "<NestedParts RefNestPartHandle=\"h\"><ExtraData PartRotation=\"0\"><PartTrans X=\"" +
                 std::to_string(50 + 450 * i) + "\" Y=\"50\"/></ExtraData></NestedParts>";
        return s + "</Result>";
    };
    // Covers an escaped "&" in the material name and a decimal comma in the cutting price.
    const std::string teknik =
        "<Technical MaterialName=\"DKP &amp; Sac\" Thickness=\"2\" GasType=\"N2\"><NestReport PricePerKg=\"45\" "
        "CutPrice=\"1,2\"/></Technical>";
    const std::string plakalar = "<NestPlates><NestPlate AmountUsed=\"2\"><ExtMax X=\"3000\" Y=\"1500\"/>"
                                 "</NestPlate></NestPlates>";
    // The third result is listed in the summary but gets no layout entry of its own.
    zip_yaz(yol, {{"Technical/content.xml", teknik},
                  {"Nest2D/Plates/content.xml", plakalar},
                  {"Nest2D/Results/content.xml", ozet},
                  {"Nest2D/Parts/content.xml", parcalar},
                  {"Nest2D/Results/1/content.xml", sonuc(3)},
                  {"Nest2D/Results/2/content.xml", sonuc(2)}});
}

}  // namespace velmorak::test
