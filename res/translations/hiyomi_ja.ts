<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CommandText</name>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 はフォルダではありません</translation>
    </message>
    <message>
        <source>cannot set up the calendar folder %1: the sample of the installation (share/hiyomi) is missing</source>
        <translation>カレンダーフォルダ %1 を作れません: インストールされたサンプル（share/hiyomi）が見つかりません</translation>
    </message>
    <message>
        <source>cannot set up or enter the calendar folder %1</source>
        <translation>カレンダーフォルダ %1 を作ることも開くこともできません</translation>
    </message>
    <message>
        <source>--folder needs a folder: --folder=DIR
%1</source>
        <translation>--folder にはフォルダが必要です: --folder=DIR
%1</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;
%2</source>
        <translation>不明なコマンド「%1」
%2</translation>
    </message>
    <message>
        <source>hiyomi: made the calendar folder %1 with the sample presets
</source>
        <translation>hiyomi: カレンダーフォルダ %1 をサンプルのプリセットで作りました
</translation>
    </message>
    <message>
        <source>--year must be a whole number from %1 to %2, not &quot;%3&quot;</source>
        <translation>--year は %1 から %2 までの整数です（「%3」ではなく）</translation>
    </message>
    <message>
        <source>--format must be bmp, png or pdf, not &quot;%1&quot;</source>
        <translation>--format は bmp、png、pdf のどれかです（「%1」ではなく）</translation>
    </message>
    <message>
        <source>%1: the cover</source>
        <translation>%1年: 表紙</translation>
    </message>
    <message>
        <source>%1: month %2 of 12</source>
        <translation>%1年: 12か月中 %2 か月目</translation>
    </message>
    <message>
        <source>could not open %1</source>
        <translation>%1 を開けませんでした</translation>
    </message>
    <message>
        <source>YEAR must be a whole number from %1 to %2, not &quot;%3&quot;</source>
        <translation>年は %1 から %2 までの整数です（「%3」ではなく）</translation>
    </message>
    <message>
        <source>--law must be 2007 or current, not &quot;%1&quot;</source>
        <translation>--law は 2007 か current です（「%1」ではなく）</translation>
    </message>
    <message>
        <source>the month must be YYYY-MM with a year from 1900 to 9999 and a month from 1 to 12, not &quot;%1&quot;</source>
        <translation>月は YYYY-MM の形で、年は 1900 から 9999、月は 1 から 12 です（「%1」ではなく）</translation>
    </message>
    <message>
        <source>--image must end in .png or .bmp, not &quot;%1&quot;</source>
        <translation>--image は .png か .bmp で終わる名前です（「%1」ではなく）</translation>
    </message>
    <message>
        <source>the layout has %1 cells per row (Day.Col); it needs at least 1</source>
        <translation>レイアウトの1行の日数（Day.Col）が %1 です。1 以上が必要です</translation>
    </message>
    <message>
        <source>cannot write %1: not enough memory for the page</source>
        <translation>%1 に書き込めません: ページを描くメモリが足りません</translation>
    </message>
    <message>
        <source>the folder %1 has no presets</source>
        <translation>フォルダ %1 にプリセットがありません</translation>
    </message>
    <message>
        <source>no preset &quot;%1&quot; (looked for %2)</source>
        <translation>プリセット「%1」がありません（%2 を探しました）</translation>
    </message>
    <message>
        <source>cannot read the preset %1</source>
        <translation>プリセット %1 を読めません</translation>
    </message>
    <message>
        <source>--paper must be a4, a3, b5 or letter, not &quot;%1&quot;</source>
        <translation>--paper は a4、a3、b5、letter のどれかです（「%1」ではなく）</translation>
    </message>
    <message>
        <source>--per-sheet must be 1 or 2, not &quot;%1&quot;</source>
        <translation>--per-sheet は 1 か 2 です（「%1」ではなく）</translation>
    </message>
    <message>
        <source>--marks puts each month on a sheet of its own; leave out --per-sheet=2</source>
        <translation>--marks では 1 か月ずつ別の用紙になります。--per-sheet=2 は付けないでください</translation>
    </message>
    <message>
        <source>usage: hiyomi days YYYY-MM [--law=2007|current]</source>
        <translation>使い方: hiyomi days YYYY-MM [--law=2007|current]</translation>
    </message>
    <message>
        <source>the month must be YYYY-MM with a year from %1 to %2 and a month from 1 to 12, not &quot;%3&quot;</source>
        <translation>月は YYYY-MM の形で、年は %1 から %2、月は 1 から 12 です（「%3」ではなく）</translation>
    </message>
    <message>
        <source>usage: hiyomi holidays YEAR [--law=2007|current] [--names]</source>
        <translation>使い方: hiyomi holidays 年 [--law=2007|current] [--names]</translation>
    </message>
    <message>
        <source>there is no printer &quot;%1&quot;</source>
        <translation>プリンタ「%1」がありません</translation>
    </message>
    <message>
        <source>there is no default printer; name one with --printer=NAME</source>
        <translation>既定のプリンタがありません。--printer=プリンタ名 で指定してください</translation>
    </message>
    <message>
        <source>usage: hiyomi [--folder=DIR]               open the settings window
       hiyomi [--folder=DIR] COMMAND ...
       hiyomi --help | --version

commands:
  holidays YEAR [--law=2007|current] [--names]
  days YYYY-MM [--law=2007|current]
  page YYYY-MM [--preset=NAME] [--json] [--image=FILE] [--dpi=N]
  export [--year=YEAR] [--preset=NAME] [--format=bmp|png|pdf] [--open]
         [--dpi=N] [--paper=a4|a3|b5|letter] [--per-sheet=1|2]
         [--allow-missing-pictures]
  print [--printer=NAME] [--year=YEAR] [--preset=NAME]
        [--paper=a4|a3|b5|letter] [--per-sheet=1|2] [--allow-missing-pictures]

page, export and print work in the calendar folder: DIR, the folder hiyomi is
started in when it has config/, or else Hiyomi in the documents folder.
Exit status: 0 done, 1 the work failed, 2 a usage error.
</source>
        <translation>使い方: hiyomi [--folder=DIR]               設定画面を開く
       hiyomi [--folder=DIR] コマンド ...
       hiyomi --help | --version

コマンド:
  holidays 年 [--law=2007|current] [--names]
  days YYYY-MM [--law=2007|current]
  page YYYY-MM [--preset=名前] [--json] [--image=ファイル] [--dpi=N]
  export [--year=年] [--preset=名前] [--format=bmp|png|pdf] [--open]
         [--dpi=N] [--paper=a4|a3|b5|letter] [--per-sheet=1|2]
         [--allow-missing-pictures]
  print [--printer=プリンタ名] [--year=年] [--preset=名前]
        [--paper=a4|a3|b5|letter] [--per-sheet=1|2] [--allow-missing-pictures]

page、export、print はカレンダーフォルダで動きます: DIR、config/ のある
起動フォルダ、またはドキュメントフォルダの Hiyomi です。
終了ステータス: 0 成功、1 処理の失敗、2 使い方の誤り。
</translation>
    </message>
    <message>
        <source>--dpi must be a whole number from %1 to %2, not &quot;%3&quot;</source>
        <translation>--dpi は %1 から %2 までの整数です（「%3」ではなく）</translation>
    </message>
    <message>
        <source>cannot read picture %1</source>
        <translation>画像を読めません: %1</translation>
    </message>
    <message>
        <source>with --allow-missing-pictures such a month shows the picture of the month before</source>
        <translation>--allow-missing-pictures を付けると、そのような月には前の月の画像が入ります</translation>
    </message>
    <message>
        <source>usage: hiyomi page YYYY-MM [--preset=NAME] [--json] [--image=FILE] [--dpi=N]</source>
        <translation>使い方: hiyomi page YYYY-MM [--preset=名前] [--json] [--image=ファイル] [--dpi=N]</translation>
    </message>
    <message>
        <source>a .bmp page is always 96 dpi; write a .png for another --dpi</source>
        <translation>.bmp のページはいつも 96 dpi です。ほかの --dpi には .png に書き出してください</translation>
    </message>
    <message>
        <source>--dpi is for PNG pages and PDF pictures; BMP pages are always 96 dpi</source>
        <translation>--dpi は PNG のページと PDF の画像用です。BMP のページはいつも 96 dpi です</translation>
    </message>
    <message>
        <source>cannot write the output: %1</source>
        <translation>出力を書き込めません: %1</translation>
    </message>
    <message>
        <source>using the preset %1, last open in the window</source>
        <translation>ウィンドウで最後に開いていたプリセット %1 を使います</translation>
    </message>
    <message>
        <source>usage: hiyomi export [--year=YEAR] [--preset=NAME] [--format=bmp|png|pdf] [--dpi=N] [--paper=a4|a3|b5|letter] [--per-sheet=1|2] [--marks] [--open] [--allow-missing-pictures]</source>
        <translation>使い方: hiyomi export [--year=年] [--preset=名前] [--format=bmp|png|pdf] [--dpi=N] [--paper=a4|a3|b5|letter] [--per-sheet=1|2] [--marks] [--open] [--allow-missing-pictures]</translation>
    </message>
    <message>
        <source>usage: hiyomi print [--printer=NAME] [--year=YEAR] [--preset=NAME] [--paper=a4|a3|b5|letter] [--per-sheet=1|2] [--marks] [--allow-missing-pictures]</source>
        <translation>使い方: hiyomi print [--printer=プリンタ名] [--year=年] [--preset=名前] [--paper=a4|a3|b5|letter] [--per-sheet=1|2] [--marks] [--allow-missing-pictures]</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>the calendar was not made, because pictures cannot be read</source>
        <translation>読めない画像があるため、カレンダーを作りませんでした</translation>
    </message>
    <message>
        <source>cannot print on this paper (%1 months on a sheet)</source>
        <translation>この用紙には印刷できません（1 枚に %1 か月）</translation>
    </message>
    <message>
        <source>the printer %1 did not take the job (%2)</source>
        <translation>プリンタ %1 が印刷を受け付けませんでした（%2）</translation>
    </message>
    <message>
        <source>the printer %1 did not take the job</source>
        <translation>プリンタ %1 が印刷を受け付けませんでした</translation>
    </message>
    <message>
        <source>cannot convert to PNG</source>
        <translation>PNG に変換できません</translation>
    </message>
    <message>
        <source>Day.Col (the days of a row) must be 1 or more (given: %1)</source>
        <translation>Day.Col（1 行の日数）は 1 以上にしてください（指定: %1）</translation>
    </message>
    <message>
        <source>%1 must be a whole number from %2 to %3 (given: %4)</source>
        <translation>%1 は %2 から %3 までの整数にしてください（指定: %4）</translation>
    </message>
    <message>
        <source>cannot set the paper</source>
        <translation>用紙を設定できません</translation>
    </message>
    <message>
        <source>cannot start printing</source>
        <translation>印刷を始められません</translation>
    </message>
    <message>
        <source>cannot go on to the next sheet</source>
        <translation>次の用紙に進めません</translation>
    </message>
    <message>
        <source>cannot finish printing</source>
        <translation>印刷を終えられません</translation>
    </message>
    <message>
        <source>the year must be a whole number from %1 to %2 (given: %3)</source>
        <translation>年は %1 から %2 までの整数で指定してください（指定: %3）</translation>
    </message>
    <message>
        <source>there is no Html folder: %1</source>
        <translation>Html フォルダがありません: %1</translation>
    </message>
    <message>
        <source>none of the files has changed</source>
        <translation>どのファイルも以前のままです</translation>
    </message>
    <message>
        <source>%1 to %2 are new, %3 and those after it are as they were</source>
        <translation>%1 から %2 までは新しく、%3 から先は以前のままです</translation>
    </message>
    <message>
        <source>%1. The replacing stopped partway: %2</source>
        <translation>%1。置き換えの途中で止まりました: %2</translation>
    </message>
    <message>
        <source>%1. None of the files in Html has changed</source>
        <translation>%1。Html のファイルはどれも以前のままです</translation>
    </message>
    <message>
        <source>cannot write into the folder %1 (%2)</source>
        <translation>フォルダ %1 に書き込めません（%2）</translation>
    </message>
    <message>
        <source>cannot take the lock of the folder %1 (%2)</source>
        <translation>フォルダ %1 のロックを取れません（%2）</translation>
    </message>
    <message>
        <source>another run is writing into the folder %1; try again when it has ended</source>
        <translation>別の実行がフォルダ %1 に書き込み中です。それが終わってから、もう一度実行してください</translation>
    </message>
    <message>
        <source>the preset %1 exists already</source>
        <translation>プリセット %1 はもうあります</translation>
    </message>
    <message>
        <source>cannot read the sample preset %1</source>
        <translation>見本のプリセット %1 を読めません</translation>
    </message>
    <message>
        <source>cannot copy the files of %1</source>
        <translation>%1 のファイルをコピーできません</translation>
    </message>
    <message>
        <source>%1 cover</source>
        <translation>%1年 表紙</translation>
    </message>
    <message>
        <source>the months on a sheet must be 1 or 2 (given: %1)</source>
        <translation>1 枚に置く月の数は 1 か 2 にしてください（指定: %1）</translation>
    </message>
    <message>
        <source>cannot make the PDF %1 (%2)</source>
        <translation>PDF を作成できません: %1（%2）</translation>
    </message>
    <message>
        <source>the page could not be captured</source>
        <translation>ページを取り込めませんでした</translation>
    </message>
    <message>
        <source>cannot write the file %1 (%2)</source>
        <translation>ファイルを書き込めません: %1 (%2)</translation>
    </message>
    <message>
        <source>it is not a regular file, so it is not replaced</source>
        <translation>通常のファイルではないため置き換えません</translation>
    </message>
    <message>
        <source>a value with a line break or an invalid character cannot be saved: [%1] %2</source>
        <translation>改行または不正な文字を含む値は保存できません: [%1] %2</translation>
    </message>
    <message>
        <source>the value changes when it is read back</source>
        <translation>読み戻すと値が変わります</translation>
    </message>
    <message>
        <source>what goes beyond %1 bytes is not read</source>
        <translation>%1 バイトを超える分は読み込まれません</translation>
    </message>
    <message>
        <source>what follows &quot;#&quot; is not read</source>
        <translation>「#」から後は読み込まれません</translation>
    </message>
    <message>
        <source>what follows &quot;//&quot; is not read</source>
        <translation>「//」から後は読み込まれません</translation>
    </message>
    <message>
        <source>spaces at the end are not read</source>
        <translation>末尾の空白は読み込まれません</translation>
    </message>
    <message>
        <source>the &quot; at both ends are not read</source>
        <translation>両端の「&quot;」は読み込まれません</translation>
    </message>
    <message>
        <source>not saved: values would change when the file is read back:</source>
        <translation>保存すると読み戻したときに値が変わるため、保存しません:</translation>
    </message>
    <message>
        <source>cannot save: the existing file %1 cannot be read</source>
        <translation>既存のファイルを読めないため保存できません: %1</translation>
    </message>
    <message>
        <source>not of the form date, tab, name (and a tab and red)</source>
        <translation>日付、タブ、名前（さらにタブと red）の形ではありません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a date of the form MM-DD or YYYY-MM-DD</source>
        <translation>「%1」は MM-DD または YYYY-MM-DD の日付ではありません</translation>
    </message>
    <message>
        <source>the name is empty</source>
        <translation>名前が空です</translation>
    </message>
    <message>
        <source>the name is not UTF-8 text</source>
        <translation>名前が UTF-8 の文字列ではありません</translation>
    </message>
    <message>
        <source>the third column may only hold red</source>
        <translation>3 列目に書けるのは red だけです</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>%1 行目: %2</translation>
    </message>
    <message>
        <source>cannot read the anniversary file %1</source>
        <translation>記念日ファイルを読めません: %1</translation>
    </message>
    <message>
        <source>the HEIF file lists too many items (%1, at most %2)</source>
        <translation>HEIF ファイルの項目が多すぎます (%1 個、最大 %2 個)</translation>
    </message>
    <message>
        <source>the anniversary file %1 is larger than 1 MiB</source>
        <translation>記念日ファイルが 1 MiB を超えています: %1</translation>
    </message>
    <message>
        <source>anniversary file %1, %2</source>
        <translation>記念日ファイル %1 の %2</translation>
    </message>
    <message>
        <source>iCalendar file %1: %2</source>
        <translation>予定ファイル %1: %2</translation>
    </message>
    <message>
        <source>iCalendar file %1, line %2: %3</source>
        <translation>予定ファイル %1 の %2 行目: %3</translation>
    </message>
    <message>
        <source>cannot read the iCalendar file %1 (%2)</source>
        <translation>予定ファイルを読めません: %1 (%2)</translation>
    </message>
    <message>
        <source>the iCalendar file %1 is larger than 8 MiB</source>
        <translation>予定ファイルが 8 MiB を超えています: %1</translation>
    </message>
    <message>
        <source>cannot read the HEIF picture: %1</source>
        <translation>HEIF の画像を読めません: %1</translation>
    </message>
    <message>
        <source>cannot read the HEIF picture</source>
        <translation>HEIF の画像を読めません</translation>
    </message>
    <message>
        <source>the HEIF file&apos;s item locations cannot be read</source>
        <translation>HEIF ファイルの項目の位置情報を読めません</translation>
    </message>
    <message>
        <source>the tiles of the HEIF picture differ</source>
        <translation>HEIF の画像のタイルがそろっていません</translation>
    </message>
    <message>
        <source>not enough memory for the picture</source>
        <translation>画像のためのメモリが足りません</translation>
    </message>
    <message>
        <source>cannot read the JPEG</source>
        <translation>JPEG を読めません</translation>
    </message>
    <message>
        <source>cannot read the JPEG: %1</source>
        <translation>JPEG を読めません: %1</translation>
    </message>
    <message>
        <source>the file is cut short</source>
        <translation>ファイルが途中で切れています</translation>
    </message>
    <message>
        <source>the JPEG region lies outside the picture</source>
        <translation>JPEG の範囲が画像の外です</translation>
    </message>
    <message>
        <source>not enough memory to read the JPEG</source>
        <translation>JPEG を読むためのメモリが足りません</translation>
    </message>
    <message>
        <source>not enough memory to read the picture</source>
        <translation>画像を読むためのメモリが足りません</translation>
    </message>
    <message>
        <source>the picture is too large (%1 x %2 pixels, at most %3 megapixels)</source>
        <translation>画像が大きすぎます（%1 x %2 ピクセル、上限 %3 メガピクセル）</translation>
    </message>
    <message>
        <source>the picture is too large to read in its format (%1 x %2 pixels, at most %3 megapixels)</source>
        <translation>この形式の画像としては大きすぎます（%1 x %2 ピクセル、上限 %3 メガピクセル）</translation>
    </message>
    <message>
        <source>the progressive JPEG is too large (%1 MB to decode, at most %2 MB)</source>
        <translation>プログレッシブ JPEG が大きすぎます（復号に %1 MB、上限 %2 MB）</translation>
    </message>
    <message>
        <source>cannot read the picture: %1</source>
        <translation>画像を読めません: %1</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>空のファイルです</translation>
    </message>
    <message>
        <source>no file name</source>
        <translation>ファイル名がありません</translation>
    </message>
    <message>
        <source>cannot open: %1</source>
        <translation>開けません: %1</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>the JPEG has too many marker segments (%1, at most %2)</source>
        <translation>JPEG のマーカーが多すぎます (%1 個、最大 %2 個)</translation>
    </message>
    <message>
        <source>the JPEG has too many scans (%1, at most %2)</source>
        <translation>JPEG のスキャンが多すぎます (%1 回、最大 %2 回)</translation>
    </message>
    <message>
        <source>the file is no picture of a known kind</source>
        <translation>知られた形式の画像ではありません</translation>
    </message>
    <message>
        <source>the file is too large</source>
        <translation>ファイルが大きすぎます</translation>
    </message>
    <message>
        <source>cannot read: %1</source>
        <translation>読めません: %1</translation>
    </message>
    <message>
        <source>the file ended before it was read in full</source>
        <translation>読み込みが途中で終わりました</translation>
    </message>
    <message>
        <source>it holds %1 bytes instead of %2</source>
        <translation>%2 バイトのはずが %1 バイトです</translation>
    </message>
    <message>
        <source>it does not begin with a PDF header</source>
        <translation>PDF のヘッダで始まっていません</translation>
    </message>
    <message>
        <source>it does not end with a PDF trailer</source>
        <translation>PDF のトレーラで終わっていません</translation>
    </message>
    <message>
        <source>its trailer does not lead to a cross-reference section</source>
        <translation>トレーラの指す位置に相互参照表がありません</translation>
    </message>
    <message>
        <source>cannot write the print job into %1 (%2)</source>
        <translation>印刷ジョブを %1 に書き込めません（%2）</translation>
    </message>
    <message>
        <source>the print job written into %1 is not a whole PDF (%2)</source>
        <translation>%1 に書いた印刷ジョブが PDF として不完全です（%2）</translation>
    </message>
</context>
</TS>
