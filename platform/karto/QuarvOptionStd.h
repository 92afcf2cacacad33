// CQuarvOptionStd: the option object that sets up a drawing's environment.
// Only the layer set-up is needed: SetEnvType makes the layer named by its
// number current.
#pragma once

class CKartoBase;

class CQuarvOptionStd {
 public:
  CQuarvOptionStd() = default;
  virtual ~CQuarvOptionStd() = default;

  // Makes the layer named by the decimal text of nLayer current in the
  // drawing (adding it when missing). The environment kind and colour are
  // not read: the layer keeps its own colour. A null drawing throws
  // CInvalidArgException.
  void SetEnvType(CKartoBase* pKarto, int nLayer, int nEnvKind, int nColor);
};
