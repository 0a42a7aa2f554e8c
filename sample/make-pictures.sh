#!/usr/bin/env bash
# Draws every picture of the sample working folder with ImageMagick: twelve
# seasonal month pictures, a title band per month, and the day-cell
# backgrounds. The output is committed; run again only to change the art.
set -euo pipefail
cd "$(dirname "$0")/pictures"

convert=/usr/bin/convert
bold=/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
RANDOM=2027

# month sky-top sky-bottom accent-1 accent-2 ground motif
months=(
  "01 #1d3557 #a8c5e6 #ffffff #dfe9f5 #eef3fa snow"
  "02 #5b3a5e #e8b7c8 #ffd1dc #ffffff #6b8f5e plum"
  "03 #7fb2d9 #fde2e4 #ffb7c5 #ffe4ec #8db87a blossom"
  "04 #87ceeb #ffe4ef #ffc0d0 #ffffff #9ccc65 blossom"
  "05 #4aa3df #d4f1ff #2e7d32 #66bb6a #7cb342 leaves"
  "06 #5c6b8a #c9d6ea #7b68ee #9fa8da #5d8a5e rain"
  "07 #0077b6 #90e0ef #ffffff #caf0f8 #48cae4 waves"
  "08 #ff9f1c #ffe8a3 #ffd60a #e85d04 #588157 sun"
  "09 #0b132b #3a506b #fdf0d5 #f8f4e3 #1c2541 moon"
  "10 #e76f51 #f4a261 #d35400 #f39c12 #6d4c41 leaves"
  "11 #6a040f #f48c06 #d00000 #ffba08 #5c4033 leaves"
  "12 #03071e #264653 #fff3b0 #ffffff #e0f2f1 stars"
)

# draw_month M COLOURS... MOTIF [FILE HEIGHT PIXEL-WIDTH]: the scene is drawn
# on a canvas 455 units wide and HEIGHT (180) units tall, its ground at the
# bottom, and written PIXEL-WIDTH (455) pixels wide, so that the same scene
# can be drawn again with the pixels a 300-dpi print needs.
draw_month() {
  local m=$1 top=$2 bottom=$3 a1=$4 a2=$5 ground=$6 motif=$7
  local file=${8:-month$m.jpg} h=${9:-180} pixels=${10:-455}
  local w=455 dots="" i x y r
  case $motif in
    snow|rain|stars|blossom|leaves|plum)
      for i in $(seq 1 60); do
        x=$((RANDOM % w)); y=$((RANDOM % (h - 40))); r=$((RANDOM % 5 + 2))
        if [ $((i % 2)) -eq 0 ]; then dots+=" fill $a1"; else dots+=" fill $a2"; fi
        case $motif in
          rain) dots+=" line $x,$y $((x - 4)),$((y + 14))" ;;
          leaves) dots+=" ellipse $x,$y $((r + 3)),$r 0,360" ;;
          *) dots+=" circle $x,$y $((x + r)),$y" ;;
        esac
      done ;;
  esac
  local scene=""
  case $motif in
    sun) scene="fill $a1 circle 360,60 360,105 fill $a2 circle 360,60 360,80" ;;
    moon) scene="fill $a1 circle 340,70 340,115 fill $top circle 358,58 358,100" ;;
    waves) scene="fill $a2 ellipse 120,158 180,27 0,360 fill $a1 ellipse 330,167 200,24 0,360" ;;
    plum) scene="stroke #3e2723 stroke-width 6 line 40,180 140,81 line 140,90 260,70 line 140,90 170,30 stroke none" ;;
  esac
  # Unscaled, sky and ground share one drawing, as the first pictures were made.
  local land="" drawing="${dots:-point 0,0} ${scene}"
  if [ "$pixels" != "$w" ]; then
    local scale
    scale=$(echo "scale=6; $pixels / $w" | bc)
    land="scale $scale,$scale translate 0,$((h - 180)) "
    local sceneAt=$land
    case $motif in sun|moon) sceneAt="scale $scale,$scale " ;; esac
    drawing="push graphic-context scale $scale,$scale ${dots:-point 0,0} pop graphic-context"
    drawing+=" push graphic-context ${sceneAt}${scene:-point 0,0} pop graphic-context"
  fi
  "$convert" -size ${pixels}x$(((h * pixels + w / 2) / w)) "gradient:${top}-${bottom}" \
    -fill "$ground" -draw "${land}polygon 0,180 0,135 90,106 170,126 260,95 350,122 455,101 455,180" \
    -draw "$drawing" \
    -quality 88 "$file"
}

for line in "${months[@]}"; do
  read -r m top bottom a1 a2 ground motif <<<"$line"
  draw_month "$m" "$top" "$bottom" "$a1" "$a2" "$ground" "$motif"
done

names=(January February March April May June July August September October November December)
for i in $(seq 1 12); do
  m=$(printf '%02d' "$i")
  "$convert" -size 455x30 xc:'#fffaf0' -fill '#b23a48' -draw "rectangle 0,27 455,29" \
    -font "$bold" -pointsize 20 -fill '#333333' -annotate +12+23 "${i}月" \
    -pointsize 13 -fill '#777777' -annotate +$((i < 10 ? 48 : 58))+22 "${names[$((i - 1))]}" \
    "title$m.png"
done

# Day-cell backgrounds, one pixel larger than the grid pitch so that framed
# neighbours share one line: rows across (64 x 37), columns down (74 x 33) and
# the plain framed grid (64 x 68), each for weekday, Saturday and Sunday.
cell() {
  "$convert" -size "$2" "gradient:$3-$4" "$1"
}
cell cell_weekday.png 65x38 '#ffffff' '#f3f1ec'
cell cell_saturday.png 65x38 '#eef5ff' '#d6e6fb'
cell cell_sunday.png 65x38 '#fff0f0' '#fbd5d5'
cell column_weekday.png 75x34 '#ffffff' '#f1f1f1'
cell column_saturday.png 75x34 '#e8f1ff' '#d3e3fa'
cell column_sunday.png 75x34 '#ffecec' '#f9d2d2'
"$convert" -size 65x69 xc:'#ffffff' plain_weekday.png
"$convert" -size 65x69 xc:'#f2f7ff' plain_saturday.png
"$convert" -size 65x69 xc:'#fff3f3' plain_sunday.png

# The month scenes again with the pixels of a 300-dpi print, for the wall and
# desk samples: 3:2 and 3600 pixels wide, an A3 page's width with its bleed.
for line in "${months[@]}"; do
  read -r m top bottom a1 a2 ground motif <<<"$line"
  draw_month "$m" "$top" "$bottom" "$a1" "$a2" "$ground" "$motif" "photo$m.jpg" 303 3600
done

# The weekday names above the wall and desk samples' grid, Sunday first, with
# the pixels of a 300-dpi print for an A3 grid seven cells of 151 pixels wide.
weekdays=(日 月 火 水 木 金 土)
colours=('#c62828' '#333333' '#333333' '#333333' '#333333' '#333333' '#1565c0')
labels=()
for i in $(seq 0 6); do
  labels+=(-fill "${colours[$i]}" -annotate "+$((i * 472 + 206))+92" "${weekdays[$i]}")
done
"$convert" -size 3304x120 xc:none -font "$bold" -pointsize 84 "${labels[@]}" weekdays.png
