// The layer's CIS/2 descriptors against the attribute and select rows kept
// beside the schema text (platform/step/cis2-*.csv, from the public sources
// its README names): every type of the rows is declared, with its explicit
// attributes in record order (name, type, OPTIONAL or DERIVED, declaring
// supertype) or without a ISO 10303-21 form where the rows give none; every
// select with its variants in order; and no type is declared that the rows
// lack.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/step/Cis2Schema.h"
#include "platform/step/Schema.h"

namespace {

using Row = std::vector<std::string>;

std::vector<Row> ReadCsv(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::vector<Row> rows;
  std::string line;
  std::getline(in, line);  // the column names
  while (std::getline(in, line)) {
    Row row;
    std::string field;
    bool quoted = false;
    for (char c : line) {
      if (c == '"') {
        quoted = !quoted;
      } else if (c == ',' && !quoted) {
        row.push_back(field);
        field.clear();
      } else {
        field += c;
      }
    }
    row.push_back(field);
    rows.push_back(row);
  }
  return rows;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

const std::string kDir = QZ_STEP_SOURCE_DIR;

TEST(StepSchema, EntityTypesMatchTheAttributeRows) {
  const step::Schema& schema = cis2::Schema();
  std::map<std::string, std::vector<Row>> byType;
  for (const Row& r : ReadCsv(kDir + "/cis2-attributes.csv")) {
    ASSERT_EQ(r.size(), 6u);
    byType[r[0]].push_back(r);
  }
  ASSERT_GT(byType.size(), 90u);
  for (const auto& [name, rows] : byType) {
    SCOPED_TRACE(name);
    const step::EntityType* type = schema.FindEntity(name);
    ASSERT_NE(type, nullptr) << "not declared";
    if (rows.size() == 1 && rows[0][1] == "0") {
      EXPECT_FALSE(type->HasLayout());
      continue;
    }
    EXPECT_TRUE(type->HasLayout());
    const std::vector<step::AttributeSlot>& attributes = type->GetAttributes();
    ASSERT_EQ(attributes.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      const Row& r = rows[i];
      const step::AttributeSlot& slot = attributes[i];
      EXPECT_EQ(r[1], std::to_string(i + 1));
      EXPECT_EQ(slot.attribute->GetName(), r[2]);
      EXPECT_EQ(Lower(slot.attribute->GetType().GetText()), Lower(r[3])) << r[2];
      EXPECT_EQ(slot.attribute->IsOptional(), r[4] == "OPTIONAL") << r[2];
      EXPECT_EQ(slot.derived, r[4] == "DERIVED") << r[2];
      EXPECT_EQ(slot.attribute->GetDeclaredIn().GetName(), r[5]) << r[2];
    }
  }
  for (const step::EntityType* type : schema.GetEntities()) {
    EXPECT_TRUE(byType.count(type->GetName())) << type->GetName() << " is declared but has no rows";
  }
}

TEST(StepSchema, SelectsMatchTheSelectRows) {
  const step::Schema& schema = cis2::Schema();
  std::map<std::string, std::vector<std::string>> variants;
  for (const Row& r : ReadCsv(kDir + "/cis2-selects.csv")) {
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1], std::to_string(variants[r[0]].size() + 1)) << r[0];
    variants[r[0]].push_back(r[2]);
  }
  for (const auto& [name, names] : variants) {
    const step::SelectType* select = schema.FindSelect(name);
    ASSERT_NE(select, nullptr) << name << " not declared";
    std::vector<std::string> declared;
    for (const step::TypeDesc* v : select->GetVariants()) declared.push_back(v->GetName());
    EXPECT_EQ(declared, names) << name;
  }
  for (const step::SelectType* select : schema.GetSelects()) {
    EXPECT_TRUE(variants.count(select->GetName())) << select->GetName() << " is declared but has no rows";
  }
}

// What the imports rely on, stated once more in the terms they use.
TEST(StepSchema, FactsTheImportsRelyOn) {
  const step::Schema& s = cis2::Schema();
  const step::EntityType& item = *s.FindEntity("structural_frame_item");
  EXPECT_FALSE(cis2::element::Type().IsSubtypeOf(item));
  EXPECT_FALSE(cis2::grid::Type().IsSubtypeOf(item));
  EXPECT_TRUE(cis2::grid_level::Type().IsSubtypeOf(cis2::plane::Type()));
  EXPECT_TRUE(cis2::part_prismatic_simple_curved::Type().IsSubtypeOf(cis2::part::Type()));
  EXPECT_TRUE(cis2::section_profile_i_type_asymmetric::Type().IsSubtypeOf(cis2::section_profile_i_type::Type()));
  EXPECT_TRUE(cis2::bounded_surface_curve::Type().IsSubtypeOf(cis2::bounded_curve::Type()));
  EXPECT_TRUE(cis2::material::Type().GetOwnAttributes().empty());
  EXPECT_EQ(cis2::composite_curve_segment::Type().GetAttributes().front().attribute->GetName(), "transition");
  // The types without a known record still carry the attributes the
  // exchange uses.
  ASSERT_EQ(cis2::coord_system_cartesian_3d::Type().GetOwnAttributes().size(), 1u);
  EXPECT_EQ(cis2::coord_system_cartesian_3d::Type().GetOwnAttributes()[0]->GetName(), "axes_definition");
  EXPECT_FALSE(cis2::coord_system_cartesian_3d::Type().HasLayout());
  EXPECT_FALSE(cis2::part_prismatic_simple::Type().HasLayout());
  EXPECT_TRUE(cis2::part::Type().HasLayout());
}

}  // namespace
