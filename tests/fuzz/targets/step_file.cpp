// The STEP reader: the bytes as a file that RoseDesign::Read reads, then
// every instance walked through the accessors (every attribute value to its
// depth, the raw records, a cast to every type it is of, its used-in
// search), a cursor over every entity type, the selects and measures the
// exchange reads, and the design written back.
#include <string>

#include "platform/step/Cis2Schema.h"
#include "platform/step/Library.h"
#include "platform/step/RoseCursor.h"
#include "platform/step/RoseDesign.h"
#include "platform/step/Schema.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/platform/step/StepSamples.h"

namespace {

// Adds up each reading a value offers, whatever its kind, and goes down into lists and typed
// values by calling itself. An object reference counts by its instance number alone and isn't
// followed, so instances that refer to each other in a ring can't make the walk endless.
double Walk(const step::Value& v) {
  double sum = v.GetReal() + static_cast<double>(v.GetText().size());
  if (step::Object* o = v.GetObject()) sum += o->GetInstanceNumber();
  for (const step::Value& item : v.GetList()) sum += Walk(item);
  if (v.GetKind() == step::Value::kTyped) sum += Walk(v.GetInner());
  return sum;
}

// What the CIS/2 imports read of the instance, through the schema classes.
double ReadAsTheImportsDo(step::Object* o) {
  using namespace cis2;
  // The blocks below are separate ifs, not an else chain, because a complex instance can be of
  // several types at once. A cast that doesn't fit gives null and skips its block.
  double sum = 0;
  if (auto* rep = step::Cast<representation>(o)) {
    for (int i = 0; i < rep->items().Count(); ++i) sum += rep->items().Get(i) != nullptr;
    if (auto* units = step::Cast<global_unit_assigned_context>(rep->context_of_items())) {
      for (int i = 0; i < units->units().Count(); ++i) {
        cis2::unit u = units->units().Get(i);
        if (auto* si = step::Cast<si_unit>(u._named_unit())) sum += si->prefix().GetLength() + si->name().GetLength();
        sum += u.is_derived_unit();
      }
    }
  }
  if (auto* m = step::Cast<measure_with_unit>(o)) {
    // Value and unit are read without first asking which member the select holds, so the accessors
    // also meet forms that aren't theirs.
    sum += m->value_component().Real() + m->value_component()._length_measure();
    sum += m->unit_component()._named_unit() != nullptr;
  }
  if (auto* item = step::Cast<managed_data_item>(o)) {
    select_data_item data = item->data_item();
    sum += data.is_select_analysis_item() + data.is_select_physical_item() + data.GetVariant().GetLength();
    // These lines go through two selects in a row, so the second accessor also runs on what the
    // first returns when another member is held.
    sum += data._select_design_item()._design_part() != nullptr;
    sum += data._select_structural_item()._grid() != nullptr;
    sum += data._select_physical_item()._located_item() != nullptr;
  }
  if (auto* point = step::Cast<cartesian_point>(o)) {
    for (int i = 0; i < point->coordinates().Count(); ++i) sum += point->coordinates().Get(i);
  }
  if (auto* curve = step::Cast<trimmed_curve>(o)) {
    for (int i = 0; i < curve->trim_1().Count(); ++i) sum += curve->trim_1().Get(i)._cartesian_point() != nullptr;
  }
  if (auto* part = step::Cast<design_part>(o)) {
    sum += part->locations().Count() + (part->design_part_spec() != nullptr);
  }
  return sum;
}

}  // namespace

QZ_FUZZ_ENTRY(data, size) {
  qztest::RegisterStepSetUp();
  const std::string& path = qzfuzz::WriteScratchFile(data, size, ".stp");
  if (RoseDesign* d = RoseDesign::Read(path.c_str())) {
    double sum = 0;
    const step::Schema& schema = cis2::Schema();
    for (size_t i = 0; i < d->GetCount(); ++i) {
      step::Object* o = d->GetAt(i);
      sum += o->GetTypeNames().size() + o->IsComplex();
      for (int s = 0; s < o->GetAttributeCount(); ++s) sum += Walk(o->GetValue(s)) + o->IsDerived(s);
      for (int k = 0; k < o->GetRawPartCount(); ++k) {
        for (const step::Value& v : o->GetRawPart(k).parameters) sum += Walk(v);
      }
      for (const step::EntityType* type : schema.GetEntities()) {
        // CastTo runs only after IsA has agreed, and the attribute count then uses the object it
        // returned.
        if (o->IsA(*type)) sum += step::CastTo(o, *type)->GetAttributeCount();
      }
      sum += d->FindUsedIn(o).size() + ReadAsTheImportsDo(o);
    }
    for (const step::EntityType* type : schema.GetEntities()) {
      // A fresh cursor for each type, given the design and then narrowed to that type; Next ends
      // the loop with null.
      RoseCursor cursor;
      cursor.Traverse(d);
      cursor.Domain(type);
      while (cursor.Next() != nullptr) ++sum;
    }
    if (sum >= 0) d->Save();
  }
  // Release comes after the last use of the design, whose pointer has gone out of scope by here.
  step::Release();
  qzfuzz::ForgetMessageBoxes();
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  for (const qztest::StepText& t : qztest::HandWrittenTexts()) {
    out.Add(t.name, qzfuzz::TextBytes(t.text));
  }
  // Files the writer makes: every value form, and a fixture written back.
  qztest::RegisterStepSetUp();
  // Kept as a copy, since WriteScratchFile is called again below. That call uses the same ending,
  // and its file is then read through this path.
  const std::string path = qzfuzz::WriteScratchFile(nullptr, 0, ".stp");
  RoseDesign* made = RoseDesign::Create(path.c_str());
  qztest::FillEveryValueForm(*made);
  if (made->SetEncoding("step") && made->Save()) out.Add("every-value-form", qzfuzz::ReadWholeFile(path));
  step::Release();
  // Set up again because Release has just run: each design here is made or read between a set-up
  // and a Release.
  qztest::RegisterStepSetUp();
  // The size less 1 leaves the closing NUL of the text out of the file.
  qzfuzz::WriteScratchFile(reinterpret_cast<const uint8_t*>(qztest::kFrameModel), sizeof qztest::kFrameModel - 1, ".stp");
  if (RoseDesign* read = RoseDesign::Read(path.c_str()); read != nullptr && read->Save()) {
    out.Add("frame-model-written", qzfuzz::ReadWholeFile(path));
  }
  step::Release();
  qzfuzz::ForgetMessageBoxes();
}
