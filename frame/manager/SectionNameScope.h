// qz::SectionNameScope: while one lives, the model answers
// GetIndexBySectionName and GetIndexSection from a map of the first index of
// each catalogue name, made once, instead of searching the section list.
// Saving a model asks for one member's section index after another, so the
// document's save opens one. Scopes nest; the answers are those of the
// search. The list may change through the model's section operations while
// a scope is open; catalogue names of listed records must not.
#pragma once

class CQzEttManage;

namespace qz {

class SectionNameScope {
 public:
  explicit SectionNameScope(CQzEttManage& model);
  ~SectionNameScope();
  SectionNameScope(const SectionNameScope&) = delete;
  SectionNameScope& operator=(const SectionNameScope&) = delete;

 private:
  CQzEttManage& m_model;
};

}  // namespace qz
