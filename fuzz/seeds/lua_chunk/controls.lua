-- Every kind of script function called with handles it never got, odd
-- numbers and missing arguments.
local w = nil
local c = createCtrl(w, 'cButtonSysCtrl', 'ok')
setCtrlRect(c, {x = 10, y = 20, w = 1e300, h = -1e300}, 0)
setCtrlFrame(c, {x = 0/0, y = 1/0, w = 5, h = 5}, {x = 2, y = 2}, 0)
setCtrlText(c, 'text_ok', 0)
createSliderSysCtrl(w, 'volume')
setSliderCtrlMinMax(nil, 1/0, -1/0)
local f = createFont('f', 'a_fontsystem14')
fillFont(f, {{ch = 'A', u = 1e40, v = -1, cu = 8, cv = 8, fWidth = 8}})
setLocale('en')
setWindowTitle('Molvane')
loadTextures('data\\texture\\gui\\')
loadSound('data\\sound\\click.ogg', 1/0)
loadStream('data\\music\\music3.ogg')
addSplashNode(nil, 3)
setSplashBackColor(12, 'x', {})
