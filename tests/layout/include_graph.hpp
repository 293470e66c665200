// The include graph of a source tree, read from its `#include "..."` lines, and
// the cycles in it at two levels: modules (x.h, x.hpp, x.c, x.cpp and x.inc of
// one folder taken as one unit) and top-level folders.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layout {

// One include of a file of the tree: from_file:line includes to_file, both
// paths from the root.
struct IncludeEdge {
  std::string from_file;
  int line;
  std::string to_file;
};

// Every include that names a file of the tree, by its path from the root or
// from the including file's folder.  Folders whose name starts with "build"
// or "." are skipped; so are includes of files outside the tree.
std::vector<IncludeEdge> read_includes(const std::filesystem::path& root);

// One cycle: its nodes (sorted) and the includes that close it.
struct IncludeCycle {
  std::vector<std::string> nodes;
  std::vector<IncludeEdge> edges;
};

// Groups of modules that include each other, directly or through others.
std::vector<IncludeCycle> module_cycles(const std::vector<IncludeEdge>& edges);

// The same for the top-level folders of the program and library code (the
// tests, benchmarks and examples depend on it and are left out).
std::vector<IncludeCycle> folder_cycles(const std::vector<IncludeEdge>& edges);

// The nodes of a cycle and, one per line, the includes that close it.
std::string describe(const IncludeCycle& cycle);

}  // namespace layout
