// The CIS/2 export: the model's straight members as design parts in a
// millimetre context, and the unit context builder.
#include "frame/exchange/analysis/ImpExpSTEP.h"
#include "frame/exchange/analysis/StepTypeCounts.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "platform/step/Cis2Schema.h"
#include "platform/step/Library.h"
#include "platform/step/RoseDesign.h"

namespace {

using namespace cis2;

// Upper and lower case are separate entries, and a mixed spelling such as Stp is not listed. Save
// registers each of them for the "step" format.
const char* const kStepExtensions[] = {"stp", "step", "pdes", "STP", "STEP", "PDES"};
// These names are look-up keys within a design: FindOrMakeUnit reuses whatever is registered under
// the same text, so two names give two unit instances even when both are millimetres.
const char kLengthUnitName[] = "__CONSTANT UNIT millimetre";
const char kPlaneAngleUnitName[] = "__CONSTANT UNIT degree";
const char kSolidAngleUnitName[] = "__CONSTANT UNIT steradian";
// The unit of the cut lengths: a millimetre too, registered under this name.
const char kCutLengthUnitName[] = "__CONSTANT UNIT metre";
// Counted in the context's length unit, so here 1e-6 mm.
const double kUncertainty = 1e-6;
// Model metres to the file's millimetres.
const double kMillimetres = 1000.0;

// One instance that is both a length_unit and an si_unit, hence the casts to reach the SI
// attributes. On import PrefixFactor turns MILLI into 0.001, which undoes kMillimetres.
step::Object* MakeMillimetre(RoseDesign& design) {
  step::Object* unit = design.NewComplex<length_unit, si_unit>();
  step::Cast<si_unit>(unit)->prefix("MILLI");
  step::Cast<si_unit>(unit)->name("METRE");
  return unit;
}

// An angle has no dimension, so all seven exponents are set to zero. The instance carries no
// conversion factor, and a reader can tell the degree only by its name.
step::Object* MakeDegree(RoseDesign& design) {
  step::Object* unit = design.NewComplex<context_dependent_unit, plane_angle_unit>();
  step::Cast<context_dependent_unit>(unit)->name("DEGREE");
  auto* dimensions = design.New<dimensional_exponents>();
  dimensions->length_exponent(0.0);
  dimensions->mass_exponent(0.0);
  dimensions->time_exponent(0.0);
  dimensions->electric_current_exponent(0.0);
  dimensions->thermodynamic_temperature_exponent(0.0);
  dimensions->amount_of_substance_exponent(0.0);
  dimensions->luminous_intensity_exponent(0.0);
  step::Cast<named_unit>(unit)->dimensions(dimensions);
  return unit;
}

step::Object* MakeSteradian(RoseDesign& design) {
  step::Object* unit = design.NewComplex<si_unit, solid_angle_unit>();
  step::Cast<si_unit>(unit)->name("STERADIAN");
  return unit;
}

// The unit registered under the name, made and registered when the design
// has none.
named_unit* FindOrMakeUnit(RoseDesign& design, const char* name, step::Object* (*make)(RoseDesign&)) {
  // make runs only on the first request for a name in a design. That lets ExpDesignPart ask once
  // per member and still share one unit.
  step::Object* unit = design.FindByName(name);
  if (unit == nullptr) {
    unit = make(design);
    design.AddName(name, unit);
  }
  return step::Cast<named_unit>(unit);
}

// The components go in unscaled, in the order x, y, z: a direction has no length unit, unlike the
// points, which are converted to millimetres.
direction* MakeDirection(RoseDesign& design, const CVector& v) {
  auto* d = design.New<direction>();
  d->direction_ratios().Append(v.x);
  d->direction_ratios().Append(v.y);
  d->direction_ratios().Append(v.z);
  return d;
}

}  // namespace

int CImpExpSTEP::Save(CString path, LONG, LONG) {
  cis2::RegisterSchema();
  for (const char* extension : kStepExtensions) step::RegisterExtension(extension, "step");
  RoseDesign* design = RoseDesign::Create(path);
  // The order of creation here does not matter; BuildUnitContext puts the length unit first, where
  // Load looks for it.
  named_unit* solidAngle = FindOrMakeUnit(*design, kSolidAngleUnitName, MakeSteradian);
  named_unit* planeAngle = FindOrMakeUnit(*design, kPlaneAngleUnitName, MakeDegree);
  named_unit* length = FindOrMakeUnit(*design, kLengthUnitName, MakeMillimetre);
  representation_context* context =
      BuildUnitContext(design, "Length Representation", 3, length, planeAngle, solidAngle, kUncertainty);
  // The member start points; empty, not unset, for a model without members.
  auto* points = design->New<cis2::representation>();
  // Load takes its length factor from the first representation's context. This is the only
  // representation Save makes, so reading the file back gives 0.001.
  points->context_of_items(context);
  points->items().Create();
  ExpHead(design);
  ExpDesignPart(design, points);
  design->SetEncoding("step");
  // A file without the records the layer cannot write yet (the parts and
  // their placements) must not pass for a complete one.
  if (design->Save()) {
    qz::ReportTypeCounts("CIS/2 export: records of types whose attribute layout is not known were not written: %s",
                         design->GetUnwrittenCounts());
  }
  // Comes last, as in Load: the design is still read for the report above and is not used
  // afterwards.
  step::Release();
  return 1;
}

void CImpExpSTEP::ExpHead(RoseDesign* design) {
  if (design == nullptr) return;
  design->SetOriginatingSystem("Merrow IT Orvane");
  design->AddDescription("CIS/2 Format");
}

void CImpExpSTEP::ExpDesignPart(RoseDesign* design, cis2::representation* representation) {
  if (design == nullptr || m_pManage == nullptr) return;
  // The search position is kept in the model, so nothing in the loop may start another search on
  // it.
  m_pManage->SearchDomain(ENT_ELEMENT);
  for (CQzEntityObj* e = m_pManage->SearchNext(); e != nullptr; e = m_pManage->SearchNext()) {
    auto* member = dynamic_cast<CQzEttElement*>(e);
    if (member == nullptr) continue;

    auto* part = design->New<design_part>();
    CString partName;
    partName.Format("%s-%ul", static_cast<LPCTSTR>(member->GetAttrName()), member->m_nHandle);
    part->design_part_name(partName);

    auto* location = design->New<coord_system_cartesian_3d>();
    auto* placement = design->New<axis2_placement_3d>();
    // The placement is linked while still empty; its point and axes are filled in below through
    // the same pointer.
    location->axes_definition(placement);
    // A start at (1.2, 0, 3.5) metres is written as 1200, 0, 3500.
    const CVector start = member->GetPosStt(TRUE, TRUE) * kMillimetres;
    auto* point = design->New<cartesian_point>();
    point->coordinates().Append(start.x);
    point->coordinates().Append(start.y);
    point->coordinates().Append(start.z);
    // The representation and the placement refer to the same point instance, so a later change to
    // it would show in both.
    if (representation != nullptr) representation->items().Append(point);
    // In an axis2_placement_3d, axis is the local Z and ref_direction the local X, with Y derived
    // from them; swapping the two would turn the member. The column angle type enters only through
    // Z.
    direction* axis = MakeDirection(*design, member->GetLocalAxisZ(m_nColumnAngleType));
    direction* reference = MakeDirection(*design, member->GetLocalAxisX());
    placement->location(point);
    placement->axis(axis);
    placement->ref_direction(reference);
    part->locations().Append(location);

    // One instance serves as prismatic part and as product with material; profile, cut length and
    // material are each set through a cast to the type that declares them.
    step::Object* spec = design->NewComplex<part_prismatic_simple_curved, structural_frame_product_with_material>();
    part->design_part_spec(step::Cast<cis2::part>(spec));
    // A plain section_profile carries no dimensions, only the name from the chosen slot. On import
    // SetFromProfile returns false for it, so a name the model lacks is looked up in the
    // catalogue.
    auto* profile = design->New<section_profile>();
    profile->cardinal_point(member->GetCardinalPoint());
    profile->item_name(member->GetSectionName(m_nNameColumn));
    step::Cast<part_prismatic_simple>(spec)->profile(profile);
    auto* material = design->New<material_isotropic>();
    material->item_name(member->GetAttrMaterial());
    step::Cast<structural_frame_product_with_material>(spec)->material_definition(material);
    auto* cutLength = design->New<positive_length_measure_with_unit>();
    cutLength->value_component()._length_measure(member->GetLength(TRUE, TRUE) * kMillimetres);
    // Made at the first member and shared by the rest. A 6 m member gets the value 6000 in this
    // unit.
    cutLength->unit_component()._named_unit(FindOrMakeUnit(*design, kCutLengthUnitName, MakeMillimetre));
    step::Cast<part_prismatic_simple>(spec)->cut_length(cutLength);

    part->parent_assemblies().Append(design->New<assembly_design_structural_member_linear>());
  }
}

cis2::representation_context* BuildUnitContext(RoseDesign* design, LPCTSTR identifier, int dimension,
                                               cis2::named_unit* lengthUnit, cis2::named_unit* planeAngleUnit,
                                               cis2::named_unit* solidAngleUnit, double uncertainty) {
  if (design == nullptr) return nullptr;
  // The types of a complex instance are chosen when it is created, so this must be settled first.
  // The comparison is exact: any value but the null real adds the uncertainty part.
  const bool withUncertainty = uncertainty != step::kNullReal;
  step::Object* context =
      withUncertainty
          ? design->NewComplex<geometric_representation_context, global_uncertainty_assigned_context,
                               global_unit_assigned_context>()
          : design->NewComplex<geometric_representation_context, global_unit_assigned_context>();
  auto* base = step::Cast<representation_context>(context);
  base->context_identifier(identifier);
  CString type;
  type.Format("%dD", dimension);
  base->context_type(type);
  step::Cast<geometric_representation_context>(context)->coordinate_space_dimension(dimension);
  const step::Agg<unit> units = step::Cast<global_unit_assigned_context>(context)->units();
  // A null unit is left out without a gap, so later ones move up: without a length unit the plane
  // angle would come first, in the place Load reads as the length unit.
  for (named_unit* u : {lengthUnit, planeAngleUnit, solidAngleUnit}) {
    if (u != nullptr) units.Append()._named_unit(u);
  }
  if (withUncertainty) {
    auto* measure = design->New<uncertainty_measure_with_unit>();
    measure->value_component()._length_measure(uncertainty);
    // Without a length unit the uncertainty keeps its value but has no unit set.
    if (lengthUnit != nullptr) measure->unit_component()._named_unit(lengthUnit);
    measure->name("DISTANCE_ACCURACY_VALUE");
    measure->description("Maximum model space distance between geometric entities at asserted connectivities");
    step::Cast<global_uncertainty_assigned_context>(context)->uncertainty().Append(measure);
  }
  // The same instance as context, seen as its supertype, so the caller can assign it directly to
  // context_of_items.
  return base;
}
