-- Everything the game loads behind the loading screen, one item at a time.
-- Textures whose name is registered already are skipped when their turn comes,
-- but each still costs frames: what the loading screen has loaded itself (its
-- two textures in texture/system, the fonts of font/en for its label) is not
-- listed here.
loadTextures("{StaticPath}/texture/gui")
loadTextures("{StaticPath}/texture/game")
loadTextures("{StaticPath}/texture/particles")
loadTextures("{StaticPath}/texture/world")
loadTextures("{StaticPath}/texture/vehicles")
loadTextures("{StaticPath}/texture/screens")
loadTextures("{StaticPath}/texture/comics")

-- Sounds, each with the number of copies that may play at once: quick
-- repeats (ticks, chops, coins, salutes) overlap, long ones and fanfares
-- play alone.
local sounds = {
  click = 4, mouse_in = 2, typing = 4,
  worker_in = 4, worker_out = 4, build = 4, res_income = 4,
  bar_stone = 6, bar_tree = 6, bar_road = 6, take = 4, respawn = 3,
  start_game = 1, heli_start = 2, heli_stop = 2, ship_start = 2, ship_stop = 2,
  task_done = 2, level_success = 1, achieve = 1, counter = 3,
  bonus_start = 1, bonus_stop = 1, salute00 = 4, salute01 = 4, salute02 = 4,
  good = 2, stew = 3, people_joy = 3,
  explosion00 = 4, explosion01 = 4, explosion02 = 4,
  alarm = 1, lighting = 2, storm = 1, doctor_start = 2, tremble = 1, meteor = 2, alert = 2,
}
-- In a fixed order (a table's own order is not).
local names = {}
for name in pairs(sounds) do names[#names + 1] = name end
table.sort(names)
for _, name in ipairs(names) do
  loadSound("{StaticPath}/sound/" .. name .. ".ogg", sounds[name])
end

loadStream("{StaticPath}/music/music0.ogg")
loadStream("{StaticPath}/music/music1.ogg")
loadStream("{StaticPath}/music/music2.ogg")
loadStream("{StaticPath}/music/music3.ogg")
