#include "driver/file_names.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/stop.hpp"

namespace driver {
namespace {

std::string zero_filled(int32_t k, int width) {
  std::string digits = std::to_string(k);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
  return digits;
}

// Every file name of the run, the cube files' included.
std::vector<std::string> all_names(const FileNames& f) {
  std::vector<std::string> names;
  for (const auto* name : {&f.result, &f.log, &f.restart, &f.steps, &f.spectra, &f.modes, &f.excited})
    names.emplace_back(name->trimmed());
  for (const std::string* fields : {&f.orbitals, &f.densities, &f.potentials})
    for (size_t at = 0; at + kNameWidth <= fields->size(); at += kNameWidth)
      names.emplace_back(foundation::trim_right(std::string_view(*fields).substr(at, kNameWidth)));
  return names;
}

}  // namespace

std::string orbital_cube_ending(int32_t k, int32_t norbskip, int32_t norbcube) {
  if (norbskip + norbcube <= 999) return "_Orb" + zero_filled(k, 3) + ".cube";
  return "_Or" + zero_filled(k, 4) + ".cube";
}

FileNames build_file_names(const foundation::RunSettings& run) {
  FileNames f;
  const std::string base = "structure_" + std::string(run.molname.trimmed()) + "_" +
                           std::string(run.theory.trimmed()) + "_" + std::string(run.BasName.trimmed()) +
                           std::string(run.suffix.view());
  f.filebase = foundation::Text<120>(base);
  const std::string stem(f.filebase.trimmed());
  const auto name = [&stem](std::string_view ending) { return foundation::Text<120>(stem + std::string(ending)); };
  const auto field = [&stem](std::string_view ending) { return foundation::padded(stem + std::string(ending), kNameWidth); };
  f.result = name(".txt");
  f.log = name(".log");
  f.restart = name(".bin");
  f.steps = name(".opt");  // the result's name with "opt" for its last three characters
  for (int32_t i = 1; i <= run.norbcube; ++i)
    f.orbitals += field(orbital_cube_ending(run.norbskip + i, run.norbskip, run.norbcube));
  for (std::string_view e : {"_RhoTot.cube", "_RhoSpn.cube", "_RhoAlp.cube", "_RhoBet.cube"}) f.densities += field(e);
  for (std::string_view e : {"_PotEst.cube", "_PotLIo.cube"}) f.potentials += field(e);
  f.spectra = name("_Spectra.txt");
  f.modes = name("_Vibrate.xyz");
  f.excited = name("_UV-Visi.txt");
  return f;
}

void check_not_written(const FileNames& f, std::string_view what, std::string_view file) {
  // Only an existing output can be the same file, so a name that exists
  // nowhere yet is no conflict; equivalent() compares device and inode, so
  // it also sees "./name", absolute paths and links, hard links included.
  for (const std::string& name : all_names(f)) {
    if (what == kStartFile && name == f.restart.trimmed()) continue;
    std::error_code ec;
    if (std::filesystem::equivalent(std::string(file), name, ec))
      foundation::stop(" The " + std::string(what) + " " + std::string(file) +
                       " would be overwritten by this run, which writes " + name +
                       ": rename it, or give the run another molecule name, method, basis or suffix.");
  }
}

void hold_file_names(std::string_view result) {
  const std::string name(result);
  // Opened without truncation: while another run holds the lock, its file
  // stays as it is.  The descriptor stays open to the end of the process.
  const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) foundation::stop("Cannot open file " + name + ": " + std::strerror(errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return;
  if (errno == EWOULDBLOCK)
    foundation::stop("Another run is writing " + name +
                     ": two runs in one folder need another molecule name, method, basis or suffix.");
  foundation::stop("Cannot lock file " + name + ": " + std::strerror(errno));
}

}  // namespace driver
