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
        <source>cannot write %1</source>
        <translation>%1 に書き込めません</translation>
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
        <source>usage: hiyomi print [--printer=NAME] [--year=YEAR] [--preset=NAME] [--paper=a4|a3|b5|letter] [--per-sheet=1|2]</source>
        <translation>使い方: hiyomi print [--printer=プリンタ名] [--year=年] [--preset=名前] [--paper=a4|a3|b5|letter] [--per-sheet=1|2]</translation>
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
  print [--printer=NAME] [--year=YEAR] [--preset=NAME]
        [--paper=a4|a3|b5|letter] [--per-sheet=1|2]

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
  print [--printer=プリンタ名] [--year=年] [--preset=名前]
        [--paper=a4|a3|b5|letter] [--per-sheet=1|2]

page、export、print はカレンダーフォルダで動きます: DIR、config/ のある
起動フォルダ、またはドキュメントフォルダの Hiyomi です。
終了ステータス: 0 成功、1 処理の失敗、2 使い方の誤り。
</translation>
    </message>
    <message>
        <source>usage: hiyomi export [--year=YEAR] [--preset=NAME] [--format=bmp|png|pdf] [--dpi=N] [--paper=a4|a3|b5|letter] [--per-sheet=1|2] [--open]</source>
        <translation>使い方: hiyomi export [--year=年] [--preset=名前] [--format=bmp|png|pdf] [--dpi=N] [--paper=a4|a3|b5|letter] [--per-sheet=1|2] [--open]</translation>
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
</context>
</TS>
