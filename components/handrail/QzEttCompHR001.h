// CQzEttCompHR001: the fixed straight handrail "HR-A" (kind 45, Vrk type
// 1): posts on the run, a top rail that overhangs the end posts by the
// end type's lengths, mid bars and toe plates between the posts and a
// socket at every post foot. Its parameters are the style library's three
// records: m_stType1 the rail heights and flags, m_stType2 the offsets and
// sockets, m_stType3 the piece ends (the omitted posts and the overhangs).
#pragma once

#include "components/handrail/QzEttHandrailComp.h"
#include "components/style/VrkRecords.h"

class CQzEttCompHR001 : public CQzEttHandrailComp {
  DECLARE_DYNAMIC(CQzEttCompHR001)
 public:
  static constexpr int kPartCount = 5;

  CQzEttCompHR001();
  explicit CQzEttCompHR001(CQzEttManage* pManage);
  CQzEttCompHR001(CQzEttManage* pManage, CVector start, CVector end, int onePiece);
  CQzEttCompHR001(const CQzEttCompHR001&) = delete;
  CQzEttCompHR001& operator=(const CQzEttCompHR001& src);

  void Serialize(CArchive& ar) override;
  void Serialize_VrkData(CArchive& ar) override;
  void SetMTOInfo() override;
  void Init() override;
  void ComposeComponent(int history) override;
  void SetTypeDefault() override;
  // Only from another HR-A: no other style has this block.
  void CopyVrkVars(const CQzEttComponent* src) override;
  int CreateComponentSection() override;
  int SetPostPosFor1Piece() override;
  void CreateComponentPost() override;
  void CreateComponentTopRail() override;
  void CreateComponentMidBar() override;
  void CreateComponentToePlate() override;
  void CreateComponentASocket(CVector base, double beta) override;
  // A new HR-A added to the model, assigned from this one.
  virtual CQzEntityObj* Copy();
  using CQzEttHandrailComp::Copy;

  // Section references in part order (not stored).
  CQzSection* m_pSecPost = nullptr;
  CQzSection* m_pSecTopRail = nullptr;
  CQzSection* m_pSecMidBar = nullptr;
  CQzSection* m_pSecToePlate = nullptr;
  CQzSection* m_pSecSocket = nullptr;
  _handrail_type1 m_stType1{};
  _handrail_type2 m_stType2{};
  _handrail_type3 m_stType3{};

 private:
  StraightParts Parts() const;
};
