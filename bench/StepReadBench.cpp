// Reading and walking CIS/2 files of n parts, each part ten instances
// (its managed data item, design part, coordinate system, placement with
// point and directions, sheet with its thickness and its section profile),
// with one used-in search per part. Reading is one pass and one pass to
// resolve references, instances are found by number through a hash map and
// the used-in index is built once, so the time per part at 10^5 parts stays
// within 1.5 times that at 10^4 (compare the items-per-second figures).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/step/Cis2Schema.h"
#include "platform/step/Library.h"
#include "platform/step/RoseCursor.h"
#include "platform/step/RoseDesign.h"

namespace {

using namespace cis2;

void SetUp() {
  cis2::RegisterSchema();
  step::RegisterExtension("stp", "step");
}

// The files made, by size; removed at exit.
struct Files {
  std::map<int, std::string> paths;
  ~Files() {
    for (const auto& file : paths) std::filesystem::remove(file.second);
  }
};

std::map<int, std::string>& FilePaths() {
  static Files files;
  return files.paths;
}

// The file of n parts, written once per size by the layer itself.
const std::string& FileOf(int parts) {
  std::string& path = FilePaths()[parts];
  if (!path.empty()) return path;
  path = (std::filesystem::temp_directory_path() /
          ("qzstepbench-" + std::to_string(getpid()) + "-" + std::to_string(parts) + ".stp"))
             .string();
  SetUp();
  RoseDesign* d = RoseDesign::Create(path.c_str());
  step::Object* mm = d->NewComplex<length_unit, si_unit>();
  step::Cast<si_unit>(mm)->prefix("MILLI");
  step::Cast<si_unit>(mm)->name("METRE");
  for (int i = 0; i < parts; ++i) {
    auto* point = d->New<cartesian_point>();
    point->name("");
    for (double v : {i * 1000.0, 2000.0, 3000.0}) point->coordinates().Append(v);
    auto* z = d->New<direction>();
    auto* x = d->New<direction>();
    for (double v : {0.0, 0.0, 1.0}) z->direction_ratios().Append(v);
    for (double v : {1.0, 0.0, 0.0}) x->direction_ratios().Append(v);
    auto* placement = d->New<axis2_placement_3d>();
    placement->name("");
    placement->location(point);
    placement->axis(z);
    placement->ref_direction(x);
    // A coordinate system, kept as a generic record as files from other
    // programs hold them.
    d->NewGeneric("COORD_SYSTEM_CARTESIAN_3D",
                  {step::Value::String(""), step::Value::Integer(i), step::Value::Reference(placement)});
    auto* thickness = d->New<positive_length_measure_with_unit>();
    thickness->value_component()._length_measure(12.0 + i % 7);
    thickness->unit_component()._named_unit(step::Cast<named_unit>(mm));
    auto* profile = d->New<section_profile>();
    profile->item_number(i);
    profile->item_name("PL-12");
    profile->cardinal_point(5);
    profile->mirrored(step::Logical::kFalse);
    auto* sheet = d->New<part_sheet>();
    sheet->item_number(i);
    sheet->item_name("plate");
    sheet->fabrication_method("ROLLED");
    sheet->sheet_thickness(thickness);
    auto* part = d->New<design_part>();
    part->design_part_name(("PLATE-" + std::to_string(i)).c_str());
    part->design_part_spec(sheet);
    auto* item = d->New<managed_data_item>();
    item->instance_id(("guid-" + std::to_string(i)).c_str());
    item->data_item()._select_design_item()._design_part(part);
    item->original_data(step::Logical::kTrue);
  }
  if (!d->Save()) std::abort();
  step::Release();
  return path;
}

void ReadAndWalk(benchmark::State& state) {
  const int parts = static_cast<int>(state.range(0));
  const std::string& path = FileOf(parts);
  double total = 0;
  for (auto _ : state) {
    SetUp();
    RoseDesign* d = RoseDesign::Read(path.c_str());
    if (d == nullptr) {
      state.SkipWithError("the file was not read");
      break;
    }
    RoseCursor cursor;
    cursor.Traverse(d);
    cursor.Domain<managed_data_item>();
    int found = 0;
    while (auto* item = step::Cast<managed_data_item>(cursor.Next())) {
      design_part* part = item->data_item()._select_design_item()._design_part();
      auto* sheet = step::Cast<part_sheet>(part->design_part_spec());
      total += sheet->sheet_thickness()->value_component().Real();
      for (step::Object* user : d->FindUsedIn(sheet)) found += step::Is<design_part>(user) ? 1 : 0;
    }
    if (found != parts) state.SkipWithError("a part's design part was not found");
    step::Release();
  }
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(state.iterations() * parts);
}

// The sizes; the test command's smoke run (QZ_BENCH_SMOKE set) takes small ones.
std::vector<int64_t> Sizes() {
  if (std::getenv("QZ_BENCH_SMOKE") != nullptr) return {100, 1000};
  return {10000, 100000};
}

}  // namespace

BENCHMARK(ReadAndWalk)->ArgsProduct({Sizes()})->ArgNames({"parts"})->Unit(benchmark::kMillisecond);
