// CDrawObject: the base of the drawing library's objects: an optional
// parent object, the name of the layer the object is drawn on, and two
// byte settings (lucid, a see-through flag, and value, a style code) that
// the drawing keeps for its owner.
#pragma once

#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

class CDrawObject {
 public:
  explicit CDrawObject(CDrawObject* parent) : m_pParent(parent) {}
  virtual ~CDrawObject() = default;
  CDrawObject(const CDrawObject&) = delete;
  CDrawObject& operator=(const CDrawObject&) = delete;

  CDrawObject* GetParent() const { return m_pParent; }
  void SetsLayer(const CString& layer) { m_sLayer = layer; }
  CString GetsLayer() const { return m_sLayer; }
  void SetLucid(BYTE lucid) { m_nLucid = lucid; }
  BYTE GetLucid() const { return m_nLucid; }
  void SetValue(BYTE value) { m_nValue = value; }
  BYTE GetValue() const { return m_nValue; }

 private:
  CDrawObject* m_pParent;
  CString m_sLayer;
  BYTE m_nLucid = 0;
  BYTE m_nValue = 0;
};
