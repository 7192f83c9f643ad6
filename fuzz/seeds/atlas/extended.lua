local e = createTextureInfoEx('spark')
addTextureInfoExNodes(e, 'fx', {
  {dx = 1, dy = 2, u = 0, v = 0, cu = 0.25, cv = 0.25, w = 16, h = 16},
  {dx = -1, dy = 0, u = 0.25, v = 0, cu = 0.25, cv = 0.25, w = 16, h = 16},
}, 15)
local again = createTextureInfoEx('spark')
addTextureInfoExNodes(again, 'fx', {{u = 0.125}}, 10)
