// The program's start: the opening paths from the command line, the single
// running copy (a later copy hands its paths over and ends), the language
// and the shell with its one event loop.
#pragma once

#include <string>
#include <vector>

namespace velmorak::app {

// The arguments after the program's name that name an existing regular
// file, made absolute, in their order (duplicates kept).
std::vector<std::string> acilis_dosyalari(int argc, char** argv);
// The arguments that name a file of a kind the program opens (by
// extension, acilis_turu_mu) where nothing exists, made absolute, in their
// order: they are not opened, but named on the screen and in the log.
std::vector<std::string> bulunamayan_acilis_dosyalari(int argc, char** argv);
// The arguments that look like options ("-x", "--y"): the program takes
// none, so each is named.
std::vector<std::string> bilinmeyen_secenekler(int argc, char** argv);
// Whether the program opens a file of this name's kind: drawings, projects,
// nesting results and controller packages.
bool acilis_turu_mu(const std::string& yol);

// The whole start; answers the exit code.
int basla(int argc, char** argv);

// The shell's part: the log, the version-check identity, the shell and its
// event loop with `dosyalar` to open after start-up.
int kabuk_basla(const char* argv0, const std::vector<std::string>& dosyalar,
                const std::vector<std::string>& bulunamayanlar = {},
                const std::vector<std::string>& secenekler = {});

}  // namespace velmorak::app
