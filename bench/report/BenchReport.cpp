// BenchReport: reads GameBench's Google Benchmark JSON output and prints one table of the
// whole-game measures, each with its value, its goal and whether it is met.
//
//   BenchReport build/release/bench-results/GameBench.json
//
// Exits 0 whether goals are met or not (a missed goal is a result, printed as FAIL), 1 when a
// benchmark the table needs reported an error, 2 when the file can't be read.
#include <fmt/core.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// One benchmark's run, by its name without Google Benchmark's suffixes ("RiotWave49/Step/1").
struct Run {
  bool error = false;
  std::string errorMessage;
  // The whole JSON entry. Google Benchmark writes user counters as top-level keys beside its own
  // fields, so they are looked up here by name.
  json fields;
};

// "RiotWave49/Step/1/iterations:1500/manual_time" -> "RiotWave49/Step/1".
std::string baseName(const std::string& name) {
  std::string out;
  size_t start = 0;
  // The last part sets end to the name's size, so start then passes it and the loop stops; an
  // empty name makes one pass and gives an empty result. Parts holding a colon are dropped, so
  // runs that differ only in named arguments share one base name.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    if (part.find(':') == std::string::npos && part != "manual_time" && part != "real_time") {
      if (!out.empty()) out += '/';
      out += part;
    }
    start = end + 1;
  }
  return out;
}

// With repetitions, the median of the repetitions stands for the benchmark: one repetition
// slowed by another program on the machine moves it least.
std::map<std::string, Run> readRuns(const json& doc) {
  std::map<std::string, Run> runs;
  // How good the stored entry is: 0 for none, 1 for a plain run, 2 for a median.
  std::map<std::string, int> rank;
  for (const json& b : doc.value("benchmarks", json::array())) {
    // run_name is preferred because an aggregate's name carries a suffix such as "_median" that
    // would not match its plain runs.
    const std::string name = baseName(b.value("run_name", b.value("name", std::string())));
    int r = 1;
    if (b.value("run_type", std::string()) == "aggregate") {
      const std::string aggregate = b.value("aggregate_name", std::string());
      // Mean, standard deviation and the other aggregates are skipped.
      if (aggregate != "median") continue;
      r = 2;
    }
    // An equal or better entry stays. With three repetitions and a median, the first repetition is
    // stored, the next two are skipped and the median replaces it; a median that came first would
    // not be replaced.
    if (rank[name] >= r) continue;
    rank[name] = r;
    Run& run = runs[name];
    run.error = b.value("error_occurred", false);
    run.errorMessage = b.value("error_message", std::string());
    run.fields = b;
  }
  return runs;
}

// Google Benchmark writes NaN and inf bare, which JSON has no words for: the coefficient of
// variation of a counter that is always 0 comes out as NaN. They become null.
std::string withoutNonNumbers(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    // A value follows a space or a colon, so letters inside a longer word, such as the "nan" in
    // "finance", are left alone. For example `"x_cv": nan,` becomes `"x_cv": null,`.
    if (i > 0 && (text[i - 1] == ' ' || text[i - 1] == ':'))
      for (const char* word :
           {"-nan", "nan", "NaN", "-NaN", "-inf", "inf", "Infinity", "-Infinity"}) {
        const std::string_view w(word);
        // compare shortens its range at the end of the text, so a word longer than what remains
        // just doesn't match.
        if (text.compare(i, w.size(), w) == 0) {
          out += "null";
          i += w.size();
          replaced = true;
          break;
        }
      }
    if (!replaced) out += text[i++];
  }
  return out;
}

// Pass and Fail belong to rows with a goal and Info to rows without one. NotRun means the
// benchmark is absent from the file, while Error means it failed or lacks the counter asked for.
enum class Verdict { Pass, Fail, Info, NotRun, Error };

struct Row {
  std::string measure;
  std::string value;
  std::string goal;
  Verdict verdict;
};

const char* verdictText(Verdict v) {
  switch (v) {
    case Verdict::Pass:
      return "pass";
    case Verdict::Fail:
      return "FAIL";
    case Verdict::Info:
      return "";
    case Verdict::NotRun:
      return "not run";
    case Verdict::Error:
      return "ERROR";
  }
  return "";
}

// Collects rows in the order of the calls to atMost(), info() and growth(), which read the runs
// through counter(). Lookup failures gather in errors_ along the way, so print() and errors() are
// meaningful once the rows have been added.
class Report {
 public:
  explicit Report(std::map<std::string, Run> runs) : runs_(std::move(runs)) {}

  // A counter of a benchmark; none when it did not run or failed (the row says which).
  std::optional<double> counter(const std::string& bench, const std::string& name,
                                Verdict& missing) {
    // missing is written only when nothing is returned, so callers set it to a default first.
    const auto it = runs_.find(bench);
    if (it == runs_.end()) {
      missing = Verdict::NotRun;
      return std::nullopt;
    }
    if (it->second.error) {
      missing = Verdict::Error;
      // Several rows read the same benchmark; errors_ is a set, so its message is printed once.
      errors_.insert(bench + ": " + it->second.errorMessage);
      return std::nullopt;
    }
    const json& f = it->second.fields;
    // A NaN that became null isn't a number and ends up here as an error. The contains() test must
    // come first, because indexing a const json by an absent key is undefined.
    if (!f.contains(name) || !f[name].is_number()) {
      missing = Verdict::Error;
      errors_.insert(bench + ": no counter '" + name + "'");
      return std::nullopt;
    }
    return f[name].get<double>();
  }

  // The load a timed benchmark ran under, for its row's label.
  std::string load(const std::string& bench) {
    // Read quietly, since a missing load counter should cost the label and not record an error.
    // The result starts with a space because it is appended to a measure: 49, 30 and 12 give " (49
    // enemies, 30+12 shots in flight)".
    const auto enemies = counterQuiet(bench, "enemies");
    const auto enemyShots = counterQuiet(bench, "enemy_shots");
    const auto playerShots = counterQuiet(bench, "player_shots");
    if (!enemies || !enemyShots || !playerShots) return "";
    return fmt::format(" ({:.0f} enemies, {:.0f}+{:.0f} shots in flight)", *enemies, *enemyShots,
                       *playerShots);
  }

  // value <= goal passes.
  void atMost(const std::string& measure, const std::string& bench, const std::string& name,
              double goal, const char* unit, int decimals) {
    Verdict missing = Verdict::NotRun;
    const auto v = counter(bench, name, missing);
    // decimals shapes the goal alone; the value is shown to three places. The comparison uses the
    // unrounded value, so 1.0004 against a goal of 1 prints as 1.000 and still fails.
    const std::string goalText = fmt::format("<= {:.{}f}{}", goal, decimals, unit);
    if (!v) {
      rows_.push_back({measure, "-", goalText, missing});
      return;
    }
    rows_.push_back({measure, fmt::format("{:.3f}{}", *v, unit), goalText,
                     *v <= goal ? Verdict::Pass : Verdict::Fail});
  }

  // Shown without a goal.
  void info(const std::string& measure, const std::string& bench, const std::string& name,
            const char* unit, int decimals) {
    // A row without a goal can still end as NotRun or Error when its counter can't be read.
    Verdict missing = Verdict::NotRun;
    const auto v = counter(bench, name, missing);
    if (!v) {
      rows_.push_back({measure, "-", "", missing});
      return;
    }
    rows_.push_back({measure, fmt::format("{:.{}f}{}", *v, decimals, unit), "", Verdict::Info});
  }

  // The mean cost at n times the enemies over the cost at 1x: linear growth or better passes.
  void growth(const std::string& measure, const std::string& family, int n) {
    // The larger run is looked up only if the 1x run was found, so missing keeps the reason of the
    // first failure. A 1x mean of 0 can't be divided by, and its row keeps the NotRun set here.
    // With 0.5 ms at 1x and 1.8 ms at 4x the ratio is 3.60, which passes against 4.
    Verdict missing = Verdict::NotRun;
    const auto one = counter(family + "/1", "mean_ms", missing);
    const auto many =
        one ? counter(family + "/" + std::to_string(n), "mean_ms", missing) : std::nullopt;
    const std::string goalText = fmt::format("<= {}", n);
    if (!one || !many || *one <= 0.0) {
      rows_.push_back({measure, "-", goalText, missing});
      return;
    }
    const double ratio = *many / *one;
    rows_.push_back({measure, fmt::format("{:.2f}", ratio), goalText,
                     ratio <= static_cast<double>(n) ? Verdict::Pass : Verdict::Fail});
  }

  void print() const {
    // The starting widths are the lengths of the headings "measure", "value" and "goal".
    size_t w0 = 7, w1 = 5, w2 = 4;
    for (const Row& r : rows_) {
      w0 = std::max(w0, r.measure.size());
      w1 = std::max(w1, r.value.size());
      w2 = std::max(w2, r.goal.size());
    }
    // Of the 16 extra dashes 6 span the three gaps of two spaces and 10 cover the last column,
    // whose longest text, "not run", takes 7.
    const std::string rule(w0 + w1 + w2 + 16, '-');
    fmt::print("{}\n{:<{}}  {:>{}}  {:<{}}  {}\n{}\n", rule, "measure", w0, "value", w1, "goal", w2,
               "result", rule);
    for (const Row& r : rows_)
      fmt::print("{:<{}}  {:>{}}  {:<{}}  {}\n", r.measure, w0, r.value, w1, r.goal, w2,
                 verdictText(r.verdict));
    fmt::print("{}\n", rule);
    // Rows that are Info, NotRun or Error count in neither total, so "0 missed" doesn't mean that
    // every goal was measured.
    int failed = 0, passed = 0;
    for (const Row& r : rows_) {
      if (r.verdict == Verdict::Fail) ++failed;
      if (r.verdict == Verdict::Pass) ++passed;
    }
    fmt::print("{} goals met, {} missed{}\n", passed, failed, failed > 0 ? " -- FAIL" : "");
    for (const std::string& e : errors_)
      fmt::print("ERROR {}\n", e);
  }

  // Benchmarks that did not run are not errors, so results from a filtered run can still exit with
  // 0.
  bool errors() const { return !errors_.empty(); }

 private:
  // The same lookup as counter(), but it records no error and gives no reason.
  std::optional<double> counterQuiet(const std::string& bench, const std::string& name) const {
    const auto it = runs_.find(bench);
    if (it == runs_.end() || it->second.error) return std::nullopt;
    const json& f = it->second.fields;
    if (!f.contains(name) || !f[name].is_number()) return std::nullopt;
    return f[name].get<double>();
  }

  std::map<std::string, Run> runs_;
  std::vector<Row> rows_;
  std::set<std::string> errors_;
};

}  // namespace

int main(int argc, char** argv) {
  // A wrong number of arguments shares exit status 2 with an unreadable file.
  if (argc != 2) {
    std::fprintf(stderr, "usage: BenchReport GAMEBENCH.json\n");
    return 2;
  }
  json doc;
  try {
    std::ifstream in(argv[1]);
    // Thrown so that a failed open and a parse error, also a std::exception, leave through the
    // same handler.
    if (!in) throw std::runtime_error("can't be opened");
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    doc = json::parse(withoutNonNumbers(text));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "BenchReport: %s: %s\n", argv[1], e.what());
    return 2;
  }
  Report report(readRuns(doc));

  const char* ms = " ms";
  // These names must equal what baseName() yields, or their rows read "not run".
  const std::string riotStep = "RiotWave49/Step/1", riotFrame = "RiotWave49/Frame/1";
  report.atMost("riot wave 49, fixed step, mean" + report.load(riotStep), riotStep, "mean_ms", 1.0,
                ms, 0);
  report.info("riot wave 49, fixed step, p50", riotStep, "p50_ms", ms, 3);
  report.atMost("riot wave 49, fixed step, p99", riotStep, "p99_ms", 2.0, ms, 0);
  report.atMost("riot wave 49, frame, mean" + report.load(riotFrame), riotFrame, "mean_ms", 2.0, ms,
                0);
  report.info("riot wave 49, frame, p99", riotFrame, "p99_ms", ms, 3);
  const std::string zombieStep = "ZombieWave30/Step/1", zombieFrame = "ZombieWave30/Frame/1";
  // The zombie timings are shown without goals; their growth rows below do have them.
  report.info("zombie wave 30, fixed step, mean" + report.load(zombieStep), zombieStep, "mean_ms",
              ms, 3);
  report.info("zombie wave 30, fixed step, p99", zombieStep, "p99_ms", ms, 3);
  report.info("zombie wave 30, frame, mean" + report.load(zombieFrame), zombieFrame, "mean_ms", ms,
              3);

  // Four families at 2x and 4x make eight rows, each labelled with the load of the larger run.
  for (const auto& [label, family] : {std::pair{"riot wave 49, fixed step", "RiotWave49/Step"},
                                      std::pair{"riot wave 49, frame", "RiotWave49/Frame"},
                                      std::pair{"zombie wave 30, fixed step", "ZombieWave30/Step"},
                                      std::pair{"zombie wave 30, frame", "ZombieWave30/Frame"}})
    for (const int n : {2, 4})
      report.growth(fmt::format("{}, cost at {}x enemies / 1x{}", label, n,
                                report.load(fmt::format("{}/{}", family, n))),
                    family, n);

  for (const auto& [label, bench] :
       {std::pair{"riot wave 49 shooting", "RiotWave49/Allocations"},
        std::pair{"zombie long wave with deaths", "ZombieLongWaveDeaths/Allocations"}}) {
    // With a goal of 0 a single allocation in the whole run fails the row, even where the average
    // prints as 0.000.
    report.atMost(fmt::format("{}, allocations per step", label), bench, "allocs_per_step", 0.0, "",
                  0);
    report.atMost(fmt::format("{}, allocations per frame", label), bench, "allocs_per_frame", 0.0,
                  "", 0);
    report.info(fmt::format("{}, frames in which the pool purged", label), bench, "purge_frames",
                "", 0);
    report.info(fmt::format("{}, allocations per purging frame", label), bench,
                "allocs_per_purge_frame", "", 1);
    report.info(fmt::format("{}, frames that made a pooled copy past the peak", label), bench,
                "new_copy_frames", "", 0);
    report.info(fmt::format("{}, allocations per such frame", label), bench,
                "allocs_per_new_copy_frame", "", 1);
  }
  report.print();
  // Missed goals don't enter the exit status.
  return report.errors() ? 1 : 0;
}
