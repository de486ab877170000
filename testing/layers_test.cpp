// The layers of the program as its #include lines draw them, held to the rule README.md writes
// down once (Development, the "Layout" entry): a folder includes only the folders before it, a
// part of door/ only the parts before it, a test the harness as well, and no two modules (a
// header with the .cpp of its name) include each other, however long the way round. It reads the
// sources when it runs, so an include added anywhere is judged at the next make test.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The README's order; game/ holds no code but keeps its place, so that the two lists read alike.
const std::vector<std::string_view> folderOrder = {
    "base", "host", "console", "data", "door", "editor", "testing", "game", "tools"};
// data/ comes after console/ but draws nothing, so it needs nothing of it.
const std::vector<std::pair<std::string_view, std::string_view>> foldersApart = {{"data", "console"}};
const std::vector<std::string_view> doorParts = {"world", "session", "spells", "social", "initiations", "shell"};

struct SourceFile {
  std::string path;  // from the top of the tree, as an #include names it
  std::string text;
};

struct Include {
  const SourceFile* from;
  int line;
  std::string target;
};

int rankIn(const std::vector<std::string_view>& order, std::string_view name) {
  auto at = std::find(order.begin(), order.end(), name);
  return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

std::string_view folderOf(std::string_view path) { return path.substr(0, path.find('/')); }

// The part of door/ a file is in; empty for door/'s own files and for the other folders.
std::string_view doorPartOf(std::string_view path) {
  if (folderOf(path) != "door" || path.size() < 5) return {};
  std::string_view rest = path.substr(5);
  size_t slash = rest.find('/');
  return slash == std::string_view::npos ? std::string_view() : rest.substr(0, slash);
}

// The names the build gives tests, benchmarks, fuzz targets and the soak; a header of theirs has
// _test in its name.
bool isTestFile(std::string_view path) {
  std::string_view name = path.substr(path.rfind('/') + 1);
  if (name.ends_with(".h")) return name.find("_test") != std::string_view::npos;
  for (std::string_view end : {"_test.cpp", "_fuzz.cpp", "_bench.cpp", "_soak.cpp"})
    if (name.ends_with(end)) return true;
  return false;
}

// A folder of the layout first, and no step through "." or "..".
bool namedFromTheTop(std::string_view target) {
  if (target.find('/') == std::string_view::npos || rankIn(folderOrder, folderOf(target)) < 0) return false;
  std::string steps = "/" + std::string(target) + "/";
  return steps.find("/./") == std::string::npos && steps.find("/../") == std::string::npos;
}

std::string moduleOf(std::string_view path) { return std::string(path.substr(0, path.rfind('.'))); }

// The names of the #include "..." lines; an #include <...> is the system's or a library's.
std::vector<Include> includesOf(const SourceFile& file) {
  std::vector<Include> found;
  std::istringstream lines(file.text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') continue;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) continue;
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || line[at] != '"') continue;
    size_t end = line.find('"', at + 1);
    if (end != std::string::npos) found.push_back({&file, number, line.substr(at + 1, end - at - 1)});
  }
  return found;
}

// Why an include goes against the layout; empty when it keeps to it.
std::string breakOfTheLayout(const Include& include) {
  const std::string& from = include.from->path;
  const std::string& target = include.target;
  if (!namedFromTheTop(target)) return "name it by its path from the top of the tree, in a folder of the layout";
  bool test = isTestFile(from);
  if (!test && isTestFile(target)) return "a test's own file is for tests alone";
  std::string_view fromFolder = folderOf(from), toFolder = folderOf(target);
  bool harness = test && toFolder == "testing";
  if (!harness && rankIn(folderOrder, toFolder) > rankIn(folderOrder, fromFolder))
    return std::string(toFolder) + "/ comes after " + std::string(fromFolder) + "/";
  for (auto [folder, apart] : foldersApart)
    if (fromFolder == folder && toFolder == apart)
      return std::string(folder) + "/ needs nothing of " + std::string(apart) + "/";
  std::string_view fromPart = doorPartOf(from), toPart = doorPartOf(target);
  // A file of a part not in the order is reported once, as a file.
  bool unknownPart = !fromPart.empty() && rankIn(doorParts, fromPart) < 0;
  if (fromFolder != "door" || toPart.empty() || unknownPart) return "";
  std::string toName = "door/" + std::string(toPart) + "/";
  if (rankIn(doorParts, toPart) < 0) return toName + " is not one of the parts of door/";
  if (fromPart.empty()) return "door/'s own files include no part of it";
  if (rankIn(doorParts, toPart) > rankIn(doorParts, fromPart))
    return toName + " comes after door/" + std::string(fromPart) + "/";
  return "";
}

std::string where(const Include& include) {
  return include.from->path + ":" + std::to_string(include.line) + ": #include \"" + include.target + "\"";
}

struct ModuleGraph {
  std::map<std::string, std::vector<const Include*>> edges;  // a module's includes of other modules
};

ModuleGraph moduleGraph(const std::vector<Include>& includes) {
  ModuleGraph graph;
  for (const Include& include : includes) {
    std::string from = moduleOf(include.from->path), to = moduleOf(include.target);
    graph.edges[to];
    if (from != to) graph.edges[from].push_back(&include);
  }
  return graph;
}

// The modules that reach each other (Tarjan's strongly connected components), those of more
// than one module only.
std::vector<std::vector<std::string>> moduleLoops(const ModuleGraph& graph) {
  std::map<std::string, int> index, low;
  std::set<std::string> onStack;
  std::vector<std::string> stack;
  std::vector<std::vector<std::string>> loops;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& module) {
    index[module] = low[module] = next++;
    stack.push_back(module);
    onStack.insert(module);
    for (const Include* include : graph.edges.at(module)) {
      std::string to = moduleOf(include->target);
      if (!index.count(to)) {
        visit(to);
        low[module] = std::min(low[module], low[to]);
      } else if (onStack.count(to)) {
        low[module] = std::min(low[module], index[to]);
      }
    }
    if (low[module] != index[module]) return;
    std::vector<std::string> members;
    std::string member;
    do {
      member = stack.back();
      stack.pop_back();
      onStack.erase(member);
      members.push_back(member);
    } while (member != module);
    if (members.size() > 1) {
      std::sort(members.begin(), members.end());
      loops.push_back(members);
    }
  };
  for (const auto& [module, edges] : graph.edges)
    if (!index.count(module)) visit(module);
  std::sort(loops.begin(), loops.end());
  return loops;
}

// The shortest way from the loop's first module round to itself, include by include.
std::vector<const Include*> wayRound(const ModuleGraph& graph, const std::vector<std::string>& loop) {
  const std::string& start = loop.front();
  std::set<std::string> inLoop(loop.begin(), loop.end());
  std::map<std::string, const Include*> reachedBy;
  std::deque<std::string> waiting{start};
  while (!waiting.empty()) {
    std::string module = waiting.front();
    waiting.pop_front();
    for (const Include* include : graph.edges.at(module)) {
      std::string to = moduleOf(include->target);
      if (!inLoop.count(to) || reachedBy.count(to)) continue;
      reachedBy[to] = include;
      if (to == start) {
        std::vector<const Include*> way;
        for (std::string at = start; way.empty() || at != start; at = moduleOf(way.back()->from->path))
          way.push_back(reachedBy.at(at));
        std::reverse(way.begin(), way.end());
        return way;
      }
      waiting.push_back(to);
    }
  }
  return {};
}

std::string describeLoop(const ModuleGraph& graph, const std::vector<std::string>& loop) {
  std::vector<const Include*> way = wayRound(graph, loop);
  std::string text = "module loop: " + loop.front();
  for (const Include* include : way) text += " -> " + moduleOf(include->target);
  text += " (";
  for (const Include* include : way)
    text += (include == way.front() ? "" : ", ") + include->from->path + ":" + std::to_string(include->line) +
            " includes " + include->target;
  text += ")";
  if (loop.size() > way.size()) {
    text += "; the modules of the loop:";
    for (const std::string& module : loop) text += " " + module;
  }
  return text;
}

// Every break of the layout in the tree: the includes against the order, file by file and line
// by line, then the module loops.
std::vector<std::string> layoutFaults(const std::vector<SourceFile>& tree) {
  std::vector<std::string> faults;
  std::vector<Include> includes;
  for (const SourceFile& file : tree) {
    std::string_view part = doorPartOf(file.path);
    if (!part.empty() && rankIn(doorParts, part) < 0)
      faults.push_back(file.path + ": door/" + std::string(part) + "/ is not one of the parts of door/");
    for (Include& include : includesOf(file)) {
      if (std::string why = breakOfTheLayout(include); !why.empty()) faults.push_back(where(include) + ": " + why);
      includes.push_back(std::move(include));
    }
  }
  ModuleGraph graph = moduleGraph(includes);
  for (const std::vector<std::string>& loop : moduleLoops(graph)) faults.push_back(describeLoop(graph, loop));
  return faults;
}

std::vector<SourceFile> sourceTree(const std::filesystem::path& top) {
  std::vector<SourceFile> tree;
  for (std::string_view folder : folderOrder) {
    std::filesystem::path directory = top / folder;
    if (!std::filesystem::is_directory(directory)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
      std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      tree.push_back({std::filesystem::relative(entry.path(), top).generic_string(), text.str()});
    }
  }
  std::sort(tree.begin(), tree.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return tree;
}

TEST(Layers, TheProgramKeepsToTheLayout) {
  std::vector<SourceFile> tree = sourceTree(VEKHOLD_SOURCE_DIR);
  // A tree read from the wrong place would hold nothing to break the rule.
  ASSERT_TRUE(std::any_of(tree.begin(), tree.end(), [](const SourceFile& f) { return f.path == "door/door_state.h"; }))
      << "no sources under " << VEKHOLD_SOURCE_DIR;
  std::vector<std::string> faults = layoutFaults(tree);
  std::string report;
  for (const std::string& fault : faults) report += "\n  " + fault;
  EXPECT_TRUE(faults.empty()) << "Includes against the layout (the rule: README.md, Development, \"Layout\"):"
                              << report;
}

TEST(Layers, EachBreakIsNamedWithItsFileAndLine) {
  const struct {
    const char* what;
    std::vector<SourceFile> tree;
    std::vector<std::string> faults;  // each fault's beginning, in the order reported
  } cases[] = {
      {"a tree that keeps to the layout",
       {{"base/x.cpp", "#include \"base/x.h\"\n"},
        {"host/h.cpp", "#include \"host/h.h\"\n\n#include <string>\n\n#include \"base/x.h\"\n"},
        {"console/c.cpp", "#include \"console/c.h\"\n  #  include \"host/h.h\"\n// #include \"door/d.h\"\n"},
        {"door/door_state.cpp", "#include \"door/door_state.h\"\n#include \"data/d.h\"\n"},
        {"door/session/s.cpp", "#include \"door/session/t.h\"\n#include \"door/door_state.h\"\n"
                               "#include \"door/world/w.h\"\n"},
        {"door/spells/casting_test.h", "#include \"testing/harness.h\"\n#include \"door/spells/p.h\"\n"},
        {"door/spells/p_test.cpp", "#include \"door/spells/casting_test.h\"\n#include \"testing/harness.h\"\n"},
        {"door/shell/s_fuzz.cpp", "#include \"door/spells/p.h\"\n#include \"testing/harness.h\"\n"},
        {"editor/e.cpp", "#include \"door/shell/s.h\"\n"},
        {"testing/harness.cpp", "#include \"testing/harness.h\"\n#include \"editor/e.h\"\n"},
        {"tools/t.cpp", "#include \"testing/harness.h\"\n"}},
       {}},
      {"a folder including one after it",
       {{"base/x.cpp", "#include \"base/x.h\"\n#include \"host/h.h\"\n"},
        {"data/d.cpp", "#include \"data/d.h\"\n\n#include \"editor/e.h\"\n"},
        {"host/h.cpp", "#include \"door/door_state.h\"\n"}},
       {"base/x.cpp:2: #include \"host/h.h\": host/ comes after base/",
        "data/d.cpp:3: #include \"editor/e.h\": editor/ comes after data/",
        "host/h.cpp:1: #include \"door/door_state.h\": door/ comes after host/"}},
      {"data/ kept apart from console/, though after it",
       {{"data/d.cpp", "#include \"data/d.h\"\n#include \"host/h.h\"\n#include \"console/text.h\"\n"},
        {"data/d_test.cpp", "#include \"console/console.h\"\n"}},
       {"data/d.cpp:3: #include \"console/text.h\": data/ needs nothing of console/",
        "data/d_test.cpp:1: #include \"console/console.h\": data/ needs nothing of console/"}},
      {"the parts of door/ out of order",
       {{"door/door_state.cpp", "#include \"door/session/s.h\"\n"},
        {"door/extra/x.cpp", "#include \"door/door_state.h\"\n"},
        {"door/shell/s.cpp", "#include \"door/extra/x.h\"\n"},
        {"door/world/w.cpp", "#include \"door/world/w.h\"\n#include \"door/spells/p.h\"\n"}},
       {"door/door_state.cpp:1: #include \"door/session/s.h\": door/'s own files include no part",
        "door/extra/x.cpp: door/extra/ is not one of the parts of door/",
        "door/shell/s.cpp:1: #include \"door/extra/x.h\": door/extra/ is not one of the parts of door/",
        "door/world/w.cpp:2: #include \"door/spells/p.h\": door/spells/ comes after door/world/"}},
      {"the harness and a test's own files for tests alone",
       {{"data/d_test.cpp", "#include \"testing/harness.h\"\n#include \"door/door_state.h\"\n"},
        {"door/initiations/support_test.h", "#include \"door/shell/s.h\"\n"},
        {"door/spells/p.cpp", "#include \"testing/harness.h\"\n#include \"door/spells/casting_test.h\"\n"},
        {"door/world/w_bench.cpp", "#include \"door/session/s.h\"\n"}},
       {"data/d_test.cpp:2: #include \"door/door_state.h\": door/ comes after data/",
        "door/initiations/support_test.h:1: #include \"door/shell/s.h\": door/shell/ comes after door/initiations/",
        "door/spells/p.cpp:1: #include \"testing/harness.h\": testing/ comes after door/",
        "door/spells/p.cpp:2: #include \"door/spells/casting_test.h\": a test's own file is for tests alone",
        "door/world/w_bench.cpp:1: #include \"door/session/s.h\": door/session/ comes after door/world/"}},
      {"includes not named from the top of the tree",
       {{"console/c.cpp", "#include \"text.h\"\n#include \"../data/d.h\"\n#include \"console/../data/d.h\"\n"
                          "#include \"vendor/v.h\"\n"}},
       {"console/c.cpp:1: #include \"text.h\": name it by its path from the top",
        "console/c.cpp:2: #include \"../data/d.h\": name it by its path from the top",
        "console/c.cpp:3: #include \"console/../data/d.h\": name it by its path from the top",
        "console/c.cpp:4: #include \"vendor/v.h\": name it by its path from the top"}},
      {"modules including each other, a header and its .cpp as one",
       {{"console/a.cpp", "#include \"console/a.h\"\n#include \"console/b.h\"\n"},
        {"console/b.cpp", "#include \"console/b.h\"\n\n#include \"console/c.h\"\n"},
        {"console/c.h", "#include \"console/a.h\"\n"},
        {"data/x.h", "#include \"data/y.h\"\n"},
        {"data/y.h", "#include \"data/x.h\"\n"}},
       {"module loop: console/a -> console/b -> console/c -> console/a (console/a.cpp:2 includes console/b.h, "
        "console/b.cpp:3 includes console/c.h, console/c.h:1 includes console/a.h)",
        "module loop: data/x -> data/y -> data/x (data/x.h:1 includes data/y.h, data/y.h:1 includes data/x.h)"}},
      {"a loop of more modules than its shortest way round",
       {{"door/session/a.h", "#include \"door/session/b.h\"\n#include \"door/session/c.h\"\n"},
        {"door/session/b.h", "#include \"door/session/a.h\"\n"},
        {"door/session/c.h", "#include \"door/session/a.h\"\n"}},
       {"module loop: door/session/a -> door/session/b -> door/session/a (door/session/a.h:1 includes "
        "door/session/b.h, door/session/b.h:1 includes door/session/a.h); the modules of the loop: "
        "door/session/a door/session/b door/session/c"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> faults = layoutFaults(c.tree);
    std::string all;
    for (const std::string& fault : faults) all += "\n  " + fault;
    ASSERT_EQ(faults.size(), c.faults.size()) << c.what << all;
    for (size_t i = 0; i < faults.size(); ++i)
      EXPECT_TRUE(faults[i].starts_with(c.faults[i])) << c.what << ": " << faults[i] << "\nwanted " << c.faults[i];
  }
}

}  // namespace
