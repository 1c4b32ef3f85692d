// The program's start: the opening paths from the command line, the single
// running copy (a later copy hands its paths over and ends), the language
// and the shell with its one event loop.
#pragma once

#include <string>
#include <vector>

namespace velmorak::app {

// What the program makes of the words of a command line (or of the paths
// a later start hands over), one decision a word, in their order
// (duplicates kept):
// - a word naming an existing regular file is a file to open, also one that
//   begins with "-"; made absolute;
// - a word naming a file of a kind the program opens (acilis_turu_mu) that
//   cannot be reached for another reason than its absence (a folder the
//   user may not read, a loop of links) is opened all the same, so that
//   the opening names the reason, as it does for a file it may not read;
// - a word of such a kind where nothing exists is named as missing, made
//   absolute, also one that begins with "-";
// - any other word beginning with "-" is an option: the program takes none,
//   so each is named;
// - other words (a folder, a missing file of another kind) are left alone.
struct KomutSatiri {
    std::vector<std::string> dosyalar, bulunamayanlar, secenekler;
};
KomutSatiri komut_satiri(const std::vector<std::string>& kelimeler);
KomutSatiri komut_satiri(int argc, char** argv);  // the words after the program's name

// Each list of komut_satiri on its own.
std::vector<std::string> acilis_dosyalari(int argc, char** argv);
std::vector<std::string> bulunamayan_acilis_dosyalari(int argc, char** argv);
std::vector<std::string> bilinmeyen_secenekler(int argc, char** argv);
// Whether the program opens a file of this name's kind: drawings, projects,
// nesting results and controller packages.
bool acilis_turu_mu(const std::string& yol);

// The box of a later start whose hand-over got no answer in time (a text of
// ours for t()): the program is open already, and the files this start was
// given, which neither copy opens, one a line as given.
std::string cevapsiz_devir_metni(const std::vector<std::string>& dosyalar);

// The whole start; answers the exit code.
int basla(int argc, char** argv);

// The shell's part: the log, the version-check identity, the shell and its
// event loop with `dosyalar` to open after start-up.
int kabuk_basla(const char* argv0, const std::vector<std::string>& dosyalar,
                const std::vector<std::string>& bulunamayanlar = {},
                const std::vector<std::string>& secenekler = {});

}  // namespace velmorak::app
