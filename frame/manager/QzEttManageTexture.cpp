// CQzEttManage: the texture table.
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzTexture.h"

// The map keeps the texture's array index stored as a pointer value, not an address, so the size
// is read before Add.
void CQzEttManage::AddTextureMap(CString path, CString symbol) {
  CQzTexture* texture = new CQzTexture;
  texture->SetSymbol(symbol);
  texture->ReadFile(path, -1, -1, -1);
  texture->BGRtoRGB();
  const INT_PTR index = m_arrTexture.GetSize();
  m_arrTexture.Add(texture);
  m_mapTexture[symbol] = reinterpret_cast<void*>(index);
}
