#include "tests/platform/step/OcctCheck.h"

#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Check.hxx>
#include <STEPControl_Reader.hxx>
#include <StepData_StepModel.hxx>
#include <StepData_UndefinedEntity.hxx>
#include <StepGeom_Axis2Placement3d.hxx>
#include <StepGeom_CartesianPoint.hxx>
#include <StepGeom_Direction.hxx>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/step/Cis2Schema.h"
#include "platform/step/Instance.h"
#include "platform/step/Layout.h"
#include "platform/step/RoseDesign.h"
#include "platform/step/Schema.h"
#include "platform/win/OsPath.h"

namespace qztest {

namespace {

using namespace cis2;

std::vector<double> Coordinates(const Handle(StepGeom_CartesianPoint) & p) {
  std::vector<double> out;
  for (int i = 1; i <= p->NbCoordinates(); ++i) out.push_back(p->CoordinatesValue(i));
  return out;
}

std::vector<double> Ratios(const Handle(StepGeom_Direction) & d) {
  std::vector<double> out;
  for (int i = 1; i <= d->NbDirectionRatios(); ++i) out.push_back(d->DirectionRatiosValue(i));
  return out;
}

std::vector<double> Ours(step::Agg<double> values) {
  std::vector<double> out;
  for (int i = 0; i < values.Count(); ++i) out.push_back(values.Get(i));
  return out;
}

// Whether the record is what Open CASCADE's schema holds: no parameters
// past its end, two or three coordinates or ratios.
bool HoldsWhatOcctReads(const step::Object& o) {
  if (o.GetRawPartCount() != 0) return false;
  for (const char* name : {"coordinates", "direction_ratios"}) {
    if (const step::Value* v = o.FindValue(name)) return v->GetList().size() == 2 || v->GetList().size() == 3;
  }
  return true;
}

// The name Open CASCADE gives an undefined entity: the record's type, the
// first partial record's for a complex one.
std::string FirstRecordName(const step::Object& o) {
  const step::Instance& i = *o.GetInstance();
  if (i.layout != nullptr) return step::UpperName(i.layout->GetPartials().front().type->GetName());
  return step::UpperName(i.extra->parts.front().name);
}

// The syntax failures of Open CASCADE's ISO 10303-21 parser, which it keeps in
// the model's global check ("Undefined Parsing: Line ...: Incorrect
// syntax"), apart from the checks of its own schemas on each entity (such
// as a name left unset where its schema wants a string).
std::string SyntaxFailures(const Handle(StepData_StepModel) & model) {
  std::string out;
  const Handle(Interface_Check) check = model->GlobalCheck();
  for (int i = 1; i <= check->NbFails(); ++i) out += std::string(check->CFail(i)) + "\n";
  return out;
}

}  // namespace

OcctCounts ExpectOpenCascadeReads(const RoseDesign& d) {
  OcctCounts counts;
  std::ifstream in(qz::ToOsPath(d.GetPath()), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<step::Object*> written;
  for (size_t i = 0; i < d.GetCount(); ++i) {
    if (d.GetAt(i)->GetInstanceNumber() != 0) written.push_back(d.GetAt(i));
  }
  STEPControl_Reader reader;
  EXPECT_EQ(reader.ReadFile(qz::ToOsPath(d.GetPath()).c_str()), IFSelect_RetDone);
  Handle(StepData_StepModel) model = reader.StepModel();
  if (model.IsNull()) {
    ADD_FAILURE() << "no model";
    return counts;
  }
  EXPECT_EQ(SyntaxFailures(model), "") << text;
  EXPECT_EQ(model->NbEntities(), static_cast<int>(written.size())) << text;
  if (model->NbEntities() != static_cast<int>(written.size())) return counts;
  for (int n = 1; n <= model->NbEntities(); ++n) {
    const step::Object& ours = *written[n - 1];
    SCOPED_TRACE("#" + std::to_string(n) + " " + FirstRecordName(ours));
    EXPECT_EQ(ours.GetInstanceNumber(), static_cast<unsigned>(n));
    Handle(Standard_Transient) entity = model->Value(n);
    EXPECT_EQ(model->IdentLabel(entity), n);
    if (auto undefined = Handle(StepData_UndefinedEntity)::DownCast(entity); !undefined.IsNull()) {
      EXPECT_EQ(std::string(undefined->StepType()), FirstRecordName(ours));
      EXPECT_EQ(undefined->IsComplex() == Standard_True, ours.IsComplex());
      ++counts.undefined;
    } else if (!HoldsWhatOcctReads(ours)) {
      // A record Open CASCADE's own schema does not take as it stands
      // (parameters past its end, one coordinate): nothing to compare.
      continue;
    } else if (auto point = Handle(StepGeom_CartesianPoint)::DownCast(entity); !point.IsNull()) {
      EXPECT_EQ(Coordinates(point), Ours(step::Cast<cartesian_point>(&ours)->coordinates()));
      ++counts.known;
    } else if (auto direction = Handle(StepGeom_Direction)::DownCast(entity); !direction.IsNull()) {
      EXPECT_EQ(Ratios(direction), Ours(step::Cast<cis2::direction>(&ours)->direction_ratios()));
      ++counts.known;
    } else if (auto placement = Handle(StepGeom_Axis2Placement3d)::DownCast(entity); !placement.IsNull()) {
      const auto* a = step::Cast<axis2_placement_3d>(&ours);
      if (a->location() != nullptr) {
        EXPECT_EQ(Coordinates(placement->Location()), Ours(a->location()->coordinates()));
      }
      EXPECT_EQ(placement->HasAxis() == Standard_True, a->axis() != nullptr);
      if (a->axis() != nullptr) {
        EXPECT_EQ(Ratios(placement->Axis()), Ours(a->axis()->direction_ratios()));
      }
      EXPECT_EQ(placement->HasRefDirection() == Standard_True, a->ref_direction() != nullptr);
      if (a->ref_direction() != nullptr) {
        EXPECT_EQ(Ratios(placement->RefDirection()), Ours(a->ref_direction()->direction_ratios()));
      }
      ++counts.known;
    }
  }
  return counts;
}

}  // namespace qztest
