// Bred plants as plant codes: the drawing benchmark's bushiest plants (bench/bench_corpus.cpp)
// of its lineage of seed 1 after 10 generations (the same plant leads that lineage from then
// on), of seed 2 after 30 generations, and of its hand-made worst case.
#pragma once

// Holds three long plant codes as compile-time character arrays, so that tests can work on fixed,
// demanding plants without running the breeding that led to them. The compiler joins the quoted
// rows of each into one unbroken string, so the row breaks are only layout and no space or comma
// may slip in between. Being inline, each array is one object shared by every source file that
// includes this header.
inline constexpr char kSeed1Gen10Code[] =
    "PB14Bx24l7rLJrjs1RUSbTDh2vLwIjZ7EfVLUXNrf3fhP0J9=F7OwCubMIPe1QF5K1qWel0YUH9PL13wPoUhZAAf"
    "YPcfgY38CYoeATwfxiIe85rHI3oWi4VmbCkTT4mYZDYIEsB7lItwqu2SSNfr2GDi4Rpd0Cmy3AeZzTxBIRdEzLgt"
    "f8SKAsivY+uePQ8VWMGzio1itNfNzXlxk1VpzAHYnpemcBV2377VuD7KnH8u7I9nRo1KCaFfIuDI5clF8hFf5A7="
    "=vp6P7lQqm5X1P5IA33SureGQdjdygS=ZTNpmuNmdKIMQas4a5MRjo28SpdWXHf7CfAH=YL=lJgZF7U1SLvQj+BQ"
    "IEr8ZVYMfoD0Okl7NnufnQVOL3QkyvedQ9PrCAH37kQkkDbifdsjC3klOFZVKj8q8whNhnbPcCXxtboEtNo2+yhO"
    "IAFmA8zyZOAVJ4CQICr1O88HhkIG9LYLWgD6Dgvy3VLcnRmBjdLnOR2xuJptnoThBmFre0uHKhtK5qh7kuY7bzvV"
    "h44JK4G1P7lbCDixmhIL2Y24s0mxlfEGPiqy4E0tlLSTlZg8MA78Bex2=vWvKhmoqeBjvxDMBi6AK=snyYrCLGta"
    "flsyWR=skp56C9Z8Ev15wguQDbNtcTImsPrssPMbStmZmzYe2RLXWBHzR8YOADd42Ud1vs7vyxmOYb5CmwOVNV=d"
    "+v48IomP8AlEweFccoRofvk738VvOgs2BfoR4hmXP32KJYPQrycHhMYLICrBDspa5QT8PCMgon5PLL6s5kSRwJgp"
    "kHTAIX";
// The + and = signs belong to the text wherever they stand, at a row's start or end too, so
// rewrapping the rows must keep every character in its order. The array's sizeof counts the
// closing null as well, one more than strlen gives.
inline constexpr char kSeed2Gen30Code[] =
    "PB14R2yGPXwIZihiAre1qJib3rAgBZR5zEZC+3feRGLYJTR=l1G3r17rat5EBO1gPBTqRM2p8dKRfuzPbOzBA7Wx"
    "7IDEx1=S4XAlxlYF+=pOWQSfM1Obomzf5EzKBFJ57Yxhp6=L4hFUmJa8M3lh+AMjuyCFS6KD1wl06tBTkDB4=Sm="
    "RmrBjlgyL4V4X4bVO=BG+qDBaAbsQRpOQq9Ql6LZ5iKKiXWiLmOo9wnGV7txgqizR1sEoiLSlhMuNUCobIwdJNor"
    "pxBM8IwCCUnPqyAl=yR+7TcY3Gkxgy0qgEZJtbOzBVBGoxvZUbtnQM1EV1541voYfIUTNKfGmQKIwy3nSJ2ybsM5"
    "agydjnFWuwMo6=imMW+=4SMFXIEqautgOEeoW8UCEhS8rxGNKQtSxa3ZmrwqDoD1C1i7lidR0TMpGfT+XhONcvsm"
    "D0k8MOVuTSDX+2QkfdYrLbCLkTnucVb78MV6ANZl1u0IkE9v8zAz5fnxNu5vfV0xMsHaHHjfDT8Fjrh3saLOYO=p"
    "clz6wJOcTUPz5gynr4hg=mgPQyu=af8HpQYZ6xco8iWRvZEjHhnLI+pLbcbhNBh2g5+eX4R5g96bldi5piPL4Qqd"
    "ZOsvui9dwMg1x=LbRg3OA=jZFZT81PFpgz4e1fieHGRFUW5m7GOPWyU4SRUTnbBHssx2vPdnqbhCZCXB3QiIWgHJ"
    "B0Y9qIXCf1eigDNjw53giHU1F=x2zefl2XUUnkSt+eiVbFIiBC9jUI03Xm13xOPYtZupfeOJ1GfgZSDioWSGQfeZ"
    "n=xVtebgLssslwkd7s5AhAmc";
// The longest of the three, at fourteen rows against ten for each of the others, so a buffer sized
// for either of those would not hold it. No seed or generation count goes with it, as it was made
// by hand: a lineage cannot be rerun to get it back if the text is damaged.
inline constexpr char kWorstCaseCode[] =
    "PB1hjJB+=Sx9y6my7zsoKcRcP324FKj+R1ilkqmd1h+9rj7TYkjoZt14HDEP32mXrYq70lwh1yLrHUh++8qZi=QT"
    "Est5+TaMP33jVNzXW1Btr2v=Yh+=AmDoie8Lp41s3stnYP39gwMitxHK1jJqjhh+=vx9rbGfySvWd4vYP31ZtI+Z"
    "9FG9xKTjFh+n5+GmFTQRGbAuOLgKAP34qHIsQg3=N8XSBjh+=8zjV08fnovo249QP3lBydHkJICXMtrFM6Kh+==w"
    "TL6LBE+vveSL0P3jNyaYC6FCV2wIyxB++GWXvpWMIns5p=NUB4P30LEJXxSBP1nMaeUB+8OaxtUkSFyu75MjIP3y"
    "uqJrkwA+Vr2wdoB+=zd3gUzwS3TAur37uIP3jfe553=T8N24dmRh+9RQ9ot3skvvPGi5kP3ns1YWtlZNduLx1iSE"
    "h+9X5pqrktYyvzcweoP3qb0LBWpKxViUOzEB++9pTxHLqq7tYNfpwP3nuPUzM6TSBrV1nZMzh++gZlGfilU+vb+d"
    "ogP3rO78qChKwlrfwHDB+8gW9+Gnnc8htvArI3sP361s98QNFytj=Xgth++3gFwJnINCuykZA8P3t78oqMv5G1n7"
    "rMFh+by9txfdoLVN3tevt7YP3j1G474UNJd0cMxoB++MAHcxnMksuL+H3kP37e=ZM3Cwse1tzSp7aB+9yMnytwR4"
    "lsauZ7YP3q9PdfRvfht6xHJsB++KSB==KHH4vwDFWzJQP3jjachAHkzN6jArBh++UW5SXyxwpuOl=dQP33VkcfFg"
    "Kv4AAAB=cv9gewfxLv8f3w=TNJTL5YNMwD98i0Txu7tI9ZGHDqgfvsdlQe9xbzbSa7odD9=H97l=f+nRVPZgyocw"
    "fv7o01r0WmDrJLp2PD95ubf8dTJDdepG4agfvg+RSbtcRY7JdXBTj6D97bDiOZk=55fZo2+ofvqnnVk9GxvLtBqC"
    "ED97BfvkGvU7BdhziogfvlJpwY9QJyOir05zr8D98vGvGRDSEHaQ0lI4fv9+Pwf1Ti3bVDsc6D9=ZK7=EUmw5YEj"
    "P8dVIfvXJH183gWSb7V1XqD95=JCfrNfmBYT2epIfvEdv4jnWoIr8b1hFD97+A676EVF6pRYDVm3Qfvi0O68sFdi"
    "L2hwKYD9+IEfQqBrGncBuZQ48R";
