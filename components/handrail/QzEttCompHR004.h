// CQzEttCompHR004: the fixed straight handrail "HR-D" (kind 48, Vrk type
// 4): as HR-A, but the top rail stops at the end posts and each end may be
// closed by a return that runs out, down to mid-bar height and back to the
// post, straight or with two bends.
#pragma once

#include "components/handrail/QzEttHandrailComp.h"
#include "components/style/VrkRecords.h"

class CQzEttCompHR004 : public CQzEttHandrailComp {
  DECLARE_DYNAMIC(CQzEttCompHR004)
 public:
  static constexpr int kPartCount = 5;

  CQzEttCompHR004();
  explicit CQzEttCompHR004(CQzEttManage* pManage);
  CQzEttCompHR004(CQzEttManage* pManage, CVector start, CVector end, int onePiece);
  CQzEttCompHR004(const CQzEttCompHR004&) = delete;
  CQzEttCompHR004& operator=(const CQzEttCompHR004& src);

  void Serialize(CArchive& ar) override;
  void Serialize_VrkData(CArchive& ar) override;
  void SetMTOInfo() override;
  void Init() override;
  void ComposeComponent(int history) override;
  void SetTypeDefault() override;
  // Only from another HR-D: no other style has this block.
  void CopyVrkVars(const CQzEttComponent* src) override;
  int CreateComponentSection() override;
  int SetPostPosFor1Piece() override;
  void CreateComponentPost() override;
  // The segments between the posts, then the returns from this compose's
  // first and last segment.
  void CreateComponentTopRail() override;
  void CreateComponentMidBar() override;
  void CreateComponentToePlate() override;
  void CreateComponentASocket(CVector base, double beta) override;
  virtual CQzEntityObj* Copy();
  using CQzEttHandrailComp::Copy;

  // The first and last top-rail member of the current compose (not stored).
  CQzEttElement* m_pFirstTopRail = nullptr;
  CQzEttElement* m_pLastTopRail = nullptr;
  CQzSection* m_pSecPost = nullptr;
  CQzSection* m_pSecTopRail = nullptr;
  CQzSection* m_pSecMidBar = nullptr;
  CQzSection* m_pSecToePlate = nullptr;
  CQzSection* m_pSecSocket = nullptr;
  // The parameter block, in stored order.
  double m_fMaxSpacingBwtPosts = 0.0;
  int m_nTopRail = 0;
  double m_fHeight = 0.0;
  int m_nMidBar = 0;
  double m_fMidBarHeight = 0.0;
  int m_nToePlate = 0;
  double m_fToePlateLift = 0.0;
  double m_fTopRailBeta = 0.0;
  double m_fMidBarBeta = 0.0;
  double m_fToePlateBeta = 0.0;
  _handrail_type2 m_stType2{};
  int m_nBentReturn = 0;
  double m_fBendRadius = 0.0;
  int m_nNoStartPost = 0;
  int m_nStartReturn = 0;
  double m_fStartReturnReach = 0.0;
  int m_nNoEndPost = 0;
  int m_nEndReturn = 0;
  double m_fEndReturnReach = 0.0;

 private:
  StraightParts Parts() const;
};
