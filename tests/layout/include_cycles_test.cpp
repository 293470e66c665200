// No two modules include each other, directly or through others, and the
// folders depend on each other only in the loops of the layout: the geometry
// driver in scf/ needs the gradients, and the free atoms and counterpoise
// runs in scf/ need MP2 from response/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "layout/include_graph.hpp"

namespace {
namespace fs = std::filesystem;
using layout::IncludeCycle;

const std::set<std::string> kFolderLoop = {"gradient", "response", "scf"};

std::vector<std::vector<std::string>> nodes(const std::vector<IncludeCycle>& cycles) {
  std::vector<std::vector<std::string>> out;
  for (const IncludeCycle& c : cycles) out.push_back(c.nodes);
  return out;
}

bool in_folder_loop(const IncludeCycle& c) {
  for (const std::string& folder : c.nodes)
    if (!kFolderLoop.count(folder)) return false;
  return true;
}

TEST(IncludeCycles, SourceTreeHasNoneBeyondTheLayoutLoops) {
  const std::vector<layout::IncludeEdge> edges = layout::read_includes(VOD_SOURCE_DIR);
  ASSERT_FALSE(edges.empty()) << "no include read under " << VOD_SOURCE_DIR;
  for (const IncludeCycle& c : layout::module_cycles(edges))
    ADD_FAILURE() << "modules include each other: " << layout::describe(c);
  for (const IncludeCycle& c : layout::folder_cycles(edges))
    EXPECT_TRUE(in_folder_loop(c)) << "folders include each other: " << layout::describe(c);
}

// Small trees written to a temporary folder: file path, its includes.
struct TreeCase {
  const char* name;
  std::vector<std::pair<std::string, std::vector<std::string>>> files;
  std::vector<std::vector<std::string>> modules, folders;  // expected cycles
};

class SmallTree : public testing::TestWithParam<TreeCase> {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "vod_includes_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    for (const auto& [file, includes] : GetParam().files) {
      fs::create_directories((root_ / file).parent_path());
      std::ofstream out(root_ / file);
      for (const std::string& inc : includes) out << "#include \"" << inc << "\"\n";
      out << "#include <vector>\n";
    }
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_P(SmallTree, FindsItsCycles) {
  const std::vector<layout::IncludeEdge> edges = layout::read_includes(root_);
  EXPECT_EQ(nodes(layout::module_cycles(edges)), GetParam().modules);
  EXPECT_EQ(nodes(layout::folder_cycles(edges)), GetParam().folders);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmallTree,
    testing::Values(
        // Each source includes the other's header: the headers alone form no cycle.
        TreeCase{"SourcesCrossHeaders",
                 {{"a/x.hpp", {}}, {"a/x.cpp", {"a/x.hpp", "a/y.hpp"}}, {"a/y.hpp", {}}, {"a/y.cpp", {"a/x.hpp"}}},
                 {{"a/x", "a/y"}},
                 {}},
        // A chain through a third module, one include named beside the file.
        TreeCase{"ChainWithIncludeBesideTheFile",
                 {{"a/x.hpp", {"y.hpp"}}, {"a/y.hpp", {"a/z.hpp"}}, {"a/z.hpp", {}}, {"a/z.cpp", {"a/x.hpp"}},
                  {"a/w.cpp", {"a/x.hpp"}}},
                 {{"a/x", "a/y", "a/z"}},
                 {}},
        TreeCase{"DownwardOnly",
                 {{"a/x.hpp", {"a/y.hpp"}}, {"a/x.cpp", {"a/x.hpp"}}, {"a/y.hpp", {}}, {"a/y.cpp", {"a/y.hpp"}}},
                 {},
                 {}},
        // Build folders and includes of files outside the tree do not count.
        TreeCase{"BuildFolderAndOutsideFiles",
                 {{"a/x.hpp", {"gtest/gtest.h"}}, {"a/x.cpp", {"a/x.hpp"}}, {"build/a/x.hpp", {"a/x.cpp"}},
                  {"build-debug/y.hpp", {"a/x.hpp"}}},
                 {},
                 {}},
        // Two folders in a loop through different modules; the tests join no loop.
        TreeCase{"FolderLoop",
                 {{"scf/p.hpp", {}}, {"scf/p.cpp", {"scf/p.hpp", "gradient/q.hpp"}}, {"gradient/q.hpp", {}},
                  {"gradient/q.cpp", {"gradient/q.hpp", "scf/s.hpp"}}, {"scf/s.hpp", {}}, {"tests/t.cpp", {"scf/p.hpp"}},
                  {"scf/r.cpp", {"tests/u.hpp"}}, {"tests/u.hpp", {}}},
                 {},
                 {{"gradient", "scf"}}}),
    [](const testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

}  // namespace
