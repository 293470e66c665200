/*
 * Turns the quoted include lines of a source tree into edges between files, then finds groups of
 * modules or top-level folders that reach each other. read_includes lists the source files first,
 * because an include becomes an edge only if it names one of them. Both cycle searches take those
 * edges through the same helper, which maps files to nodes, finds the strongly connected
 * components and gathers the includes inside each one. Sorting at each stage makes the result
 * independent of directory order.
 */
#include "layout/include_graph.hpp"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

namespace layout {
namespace fs = std::filesystem;

namespace {

const std::set<std::string> kSourceExtensions = {".h", ".hpp", ".c", ".cpp", ".inc"};
const std::set<std::string> kDependentFolders = {"tests", "bench", "examples"};

// A prefix test, so "builder" is skipped as well as "build-debug". The root itself is never
// tested, since the iterator yields only what lies below it.
bool skipped_folder(const fs::path& dir) {
  const std::string name = dir.filename().string();
  return name.rfind("build", 0) == 0 || name.rfind(".", 0) == 0;
}

std::vector<std::string> source_files(const fs::path& root) {
  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory()) {
      // Must come before the iterator advances, which is when it would enter the folder.
      if (skipped_folder(it->path())) it.disable_recursion_pending();
    } else if (it->is_regular_file() && kSourceExtensions.count(it->path().extension().string())) {
      files.push_back(fs::relative(it->path(), root).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Only the last extension goes: "a/x.cpp" and "a/x.hpp" both give "a/x".
std::string module_of(const std::string& file) { return fs::path(file).replace_extension().generic_string(); }

// "scf/p.cpp" gives "scf"; a file directly in the root gives ".".
std::string folder_of(const std::string& file) {
  const auto slash = file.find('/');
  return slash == std::string::npos ? "." : file.substr(0, slash);
}

using Graph = std::map<std::string, std::set<std::string>>;

// Strongly connected components of more than one node (Tarjan), each sorted.
std::vector<std::vector<std::string>> components(const Graph& g) {
  // For gradient <-> scf, gradient gets index 0 and scf 1; the edge back lowers low[scf] to 0, so
  // scf stays on the stack until gradient pops both.
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> on_stack;
  std::vector<std::vector<std::string>> out;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    on_stack.insert(v);
    if (const auto it = g.find(v); it != g.end()) {
      for (const std::string& w : it->second) {
        if (!index.count(w)) {
          visit(w);
          low[v] = std::min(low[v], low[w]);
        } else if (on_stack.count(w)) {
          // A visited node that has left the stack belongs to a finished component and must not
          // lower this one.
          low[v] = std::min(low[v], index[w]);
        }
      }
    }
    if (low[v] != index[v]) return;
    std::vector<std::string> comp;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      on_stack.erase(w);
      comp.push_back(w);
    } while (w != v);
    if (comp.size() > 1) {
      std::sort(comp.begin(), comp.end());
      out.push_back(comp);
    }
  };
  // Nodes without outgoing edges are no keys here; they are reached as targets and cannot lie on a
  // cycle.
  for (const auto& [v, targets] : g)
    if (!index.count(v)) visit(v);
  std::sort(out.begin(), out.end());
  return out;
}

// The cycles of the graph whose nodes are node_of(file), over the includes
// that `counts` accepts; an include inside one node is no edge.
std::vector<IncludeCycle> cycles(const std::vector<IncludeEdge>& edges, std::string (*node_of)(const std::string&),
                                 const std::function<bool(const IncludeEdge&)>& counts) {
  Graph g;
  for (const IncludeEdge& e : edges) {
    const std::string a = node_of(e.from_file), b = node_of(e.to_file);
    if (a != b && counts(e)) g[a].insert(b);
  }
  std::vector<IncludeCycle> out;
  for (const std::vector<std::string>& comp : components(g)) {
    IncludeCycle c{comp, {}};
    const std::set<std::string> members(comp.begin(), comp.end());
    for (const IncludeEdge& e : edges) {
      const std::string a = node_of(e.from_file), b = node_of(e.to_file);
      // Within a strongly connected component every such edge lies on some cycle.
      if (a != b && counts(e) && members.count(a) && members.count(b)) c.edges.push_back(e);
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace

std::vector<IncludeEdge> read_includes(const fs::path& root) {
  const std::vector<std::string> files = source_files(root);
  const std::set<std::string> known(files.begin(), files.end());
  // Angle-bracket includes do not match, nor do lines starting with "//".
  static const std::regex include_line(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<IncludeEdge> edges;
  for (const std::string& file : files) {
    std::ifstream in(root / file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch m;
      if (!std::regex_search(text, m, include_line)) continue;
      const std::string named = m[1].str();
      // From "a/x.hpp", "../b/y.hpp" becomes "b/y.hpp", the form used in known.
      const std::string beside = (fs::path(file).parent_path() / named).lexically_normal().generic_string();
      // The path from the root wins, and the break keeps it to one edge per line.
      for (const std::string& target : {named, beside}) {
        if (known.count(target)) {
          edges.push_back({file, line, target});
          break;
        }
      }
    }
  }
  return edges;
}

std::vector<IncludeCycle> module_cycles(const std::vector<IncludeEdge>& edges) {
  return cycles(edges, module_of, [](const IncludeEdge&) { return true; });
}

std::vector<IncludeCycle> folder_cycles(const std::vector<IncludeEdge>& edges) {
  return cycles(edges, folder_of, [](const IncludeEdge& e) {
    return !kDependentFolders.count(folder_of(e.from_file)) && !kDependentFolders.count(folder_of(e.to_file));
  });
}

std::string describe(const IncludeCycle& cycle) {
  std::string text;
  for (const std::string& node : cycle.nodes) text += (text.empty() ? "" : " <-> ") + node;
  for (const IncludeEdge& e : cycle.edges)
    text += "\n  " + e.from_file + ":" + std::to_string(e.line) + " includes " + e.to_file;
  return text;
}

}  // namespace layout
